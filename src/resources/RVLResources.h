#ifndef RVLRESOURCES_H
#define RVLRESOURCES_H

// Registers the compiled-in resources. The resource tree sits in a static
// library, so every program that links it calls this once at start.
void RVLInitResources();

#endif // RVLRESOURCES_H
