#include "defects/RVLDefectEditor.h"

#include "project/RVLProject.h"

#include <QSqlQuery>

// The photo list of a defect is not in the program yet. Until it is,
// the photo button leaves the photos as they are and reports the number of
// the defect's stored photo entries; tests put a runner of their own here.
RVLDefectEditor::PhotoListRunner& RVLDefectEditor::photoListRunner()
{
    static PhotoListRunner runner = [](RVLProject*, int defectId, QWidget*) {
        QSqlQuery query(RVLProject::database());
        query.prepare("SELECT COUNT(*) FROM photo_info WHERE defect_id = :defect");
        query.bindValue(":defect", defectId);
        if (!query.exec() || !query.next())
            return -1;
        return query.value(0).toInt();
    };
    return runner;
}
