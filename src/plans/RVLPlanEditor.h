#ifndef RVLPLANEDITOR_H
#define RVLPLANEDITOR_H

// The plan editor's scale constants, which every user of a plan view needs
// to size markers the same way: a plan picture 600 pixels high has the
// scale unit 1, and a marker is drawn at 0.09 per unit.

class RVLPlanEditor
{
public:
    static constexpr double defaultBorderWidth = 9.0;
    static constexpr int defaultPixmapSize = 600;
    static constexpr double defaultMarkerScaleFactor = 0.09;
};

#endif // RVLPLANEDITOR_H
