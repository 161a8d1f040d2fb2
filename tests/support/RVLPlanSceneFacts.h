#ifndef RVLPLANSCENEFACTS_H
#define RVLPLANSCENEFACTS_H

// What a plan scene shows, item by item in stacking order (topmost first),
// as lines of text: for comparing a scene that was changed in place with
// one built anew from the rows. Covers the plan picture (size and pixels),
// every marker with its path items (pens, fills, geometry, highlight, link
// to its text), every marker text (HTML, colours, width, geometry) and the
// scene rectangle.

#include <QStringList>

class QGraphicsScene;

namespace RVLTest {

QStringList planSceneFacts(const QGraphicsScene* scene);

} // namespace RVLTest

#endif // RVLPLANSCENEFACTS_H
