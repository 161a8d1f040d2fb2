#ifndef MYPROXYSTYLE_H
#define MYPROXYSTYLE_H

// The application style: the platform's default style, but with scroll bars
// that are always shown and take their own room beside the content, instead
// of transient ones drawn over the last column or line.

#include <QProxyStyle>

class MyProxyStyle : public QProxyStyle
{
public:
    MyProxyStyle();
    ~MyProxyStyle() override;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

#endif // MYPROXYSTYLE_H
