/*
 * Registers the resource collection from a function outside any namespace, as Q_INIT_RESOURCE
 * requires.
 */
#include "resources/RVLResources.h"

#include <QtGlobal>

void RVLInitResources()
{
    Q_INIT_RESOURCE(resources);
}
