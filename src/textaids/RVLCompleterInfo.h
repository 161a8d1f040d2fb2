#ifndef RVLCOMPLETERINFO_H
#define RVLCOMPLETERINFO_H

// One completer field as the completer dialog found it in the settings.
// The entry model is made when the field is first shown in the dialog and
// belongs to the dialog's field model.

#include <QObject>
#include <QStringList>

class RVLCompleterStringListModel;

class RVLCompleterInfo : public QObject
{
    Q_OBJECT

public:
    RVLCompleterInfo(const QString& table, const QString& column, bool enabled, bool simple,
                     const QStringList& values, QObject* parent = nullptr);

    void setStrings(const QStringList& values) { this->values = values; }

    QString table;
    QString column;
    bool enabled;
    // A field without a column, kept under the column group "Simple".
    bool simple;
    // The enabled flag was changed in the dialog.
    bool modified = false;
    QStringList values;
    RVLCompleterStringListModel* entryModel = nullptr;
};

#endif // RVLCOMPLETERINFO_H
