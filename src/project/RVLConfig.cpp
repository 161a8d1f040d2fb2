#include "project/RVLConfig.h"

#include <QCoreApplication>
#include <QPointer>

RVLConfig* RVLConfig::self()
{
    // The application object deletes the instance when it ends; the guarded
    // pointer then lets a later call build a new one instead of handing out
    // a deleted object.
    static QPointer<RVLConfig> instance;
    if (!instance) {
        instance = new RVLConfig;
        instance->setParent(QCoreApplication::instance());
    }
    return instance;
}

RVLConfig::RVLConfig()
    : QObject(nullptr)
{
    setDefaultValues();
}

void RVLConfig::setDefaultValues()
{
    headerFont.fromString(QLatin1String(PrintDefaultHeaderFont));
    titleFont.fromString(QLatin1String(PrintDefaultTitleFont));
    contentsFont.fromString(QLatin1String(PrintDefaultContentsFont));
    contentsBoldFont = contentsFont;
    contentsBoldFont.setWeight(QFont::Bold);
    footerFont.fromString(QLatin1String(PrintDefaultFooterFont));
    copyrightFont.fromString(QLatin1String(PrintDefaultCopyrightFont));

    leftMargin = DefaultLeftMargin;
    rightMargin = DefaultRightMargin;
    topMargin = DefaultTopMargin;
    bottomMargin = DefaultBottomMargin;
}
