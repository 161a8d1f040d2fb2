/*
 * A default-constructed QLocale copies the default locale, so no setting is read here.
 */
#include "project/RVLLanguage.h"

QLocale::Language RVLLanguage::inForce()
{
    return QLocale().language();
}
