#include "defects/RVLDefectEditor.h"

#include "photos/RVLPhotoInfoDialog.h"

// The photo button runs the defect's photo list and takes the number of
// photos it leaves; tests may put a runner of their own here.
RVLDefectEditor::PhotoListRunner& RVLDefectEditor::photoListRunner()
{
    static PhotoListRunner runner = [](RVLProject* project, int defectId, QWidget* parent) {
        RVLPhotoInfoDialog dialog(project, defectId, parent);
        dialog.init();
        dialog.exec();
        return dialog.photoCount;
    };
    return runner;
}
