/*
 * Runs a file-open dialog object itself instead of calling Qt's static function, so that the
 * caller learns through cancelled how it ended. RVLFileDialogHelper supplies the start folder and
 * afterwards stores the chosen file's folder under the same kind.
 */
#include "RVLFileDialog.h"

#include <QFileInfo>
#include <QPointer>

RVLFileDialog::RVLFileDialog(QWidget* parent, Qt::WindowFlags flags)
    : QFileDialog(parent, flags)
{
    setOption(QFileDialog::DontUseNativeDialog, false);
    setOption(QFileDialog::HideNameFilterDetails, false);
}

QString RVLFileDialog::getOpenFileName(bool& cancelled, QWidget* parent, const QString& caption,
                                       const QString& filter, QFileDialog::Options options,
                                       RVLFileDialogHelper::RVLFileDialogType kind)
{
    // On the heap and guarded: the parent may go away while the dialog runs.
    QPointer<QFileDialog> dialog =
        new QFileDialog(parent, caption, RVLFileDialogHelper::getDirectory(kind).absolutePath(), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOptions(options);

    QString file;
    const int result = dialog->exec();
    // The guard is null when the dialog was destroyed during exec(), for example along with its
    // parent; that counts as cancelled, and nothing may touch the dialog after it.
    if (!dialog) {
        cancelled = true;
        return file;
    }
    if (result == QDialog::Accepted) {
        const QStringList selected = dialog->selectedFiles();
        if (!selected.isEmpty() && !selected.first().isEmpty())
            file = QDir::toNativeSeparators(QFileInfo(selected.first()).absoluteFilePath());
        cancelled = false;
    } else {
        cancelled = true;
    }
    delete dialog;

    if (!file.isEmpty())
        RVLFileDialogHelper::setDirectory(file, kind, false);
    return file;
}
