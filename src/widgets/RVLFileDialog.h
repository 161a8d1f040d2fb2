#ifndef RVLFILEDIALOG_H
#define RVLFILEDIALOG_H

// A file dialog with one open operation of its own, which tells a cancelled
// dialog apart from an accepted one that selected nothing.

#include "widgets/RVLFileDialogHelper.h"

#include <QFileDialog>

class RVLFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit RVLFileDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Opens an existing file, starting in the folder of the kind. Returns
    // the file's absolute path in native separators and remembers its
    // folder; cancelled is true when the dialog was rejected.
    static QString getOpenFileName(bool& cancelled, QWidget* parent, const QString& caption, const QString& filter,
                                   QFileDialog::Options options, RVLFileDialogHelper::RVLFileDialogType kind);
};

#endif // RVLFILEDIALOG_H
