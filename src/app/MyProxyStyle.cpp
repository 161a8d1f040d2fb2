/*
 * Answers two style queries with 0, the scroll bar overlap and the transient hint, and forwards
 * every other query to QProxyStyle.
 */
#include "app/MyProxyStyle.h"

MyProxyStyle::MyProxyStyle() = default;

MyProxyStyle::~MyProxyStyle() = default;

int MyProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ScrollView_ScrollBarOverlap)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int MyProxyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    // Zero means false here: scroll bars do not fade out.
    if (hint == SH_ScrollBar_Transient)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
