#ifndef RVLCOMPLETERSTRINGLISTMODEL_H
#define RVLCOMPLETERSTRINGLISTMODEL_H

// The entries of one field in the completer dialog. Every edit of an entry
// and every reordering by drag and drop marks the list changed; the dialog
// marks it itself after adding and deleting entries.

#include <QStringListModel>

class RVLCompleterStringListModel : public QStringListModel
{
    Q_OBJECT

public:
    explicit RVLCompleterStringListModel(const QStringList& strings, QObject* parent = nullptr);

    bool changed = false;

public slots:
    void slotDataChanged();
};

#endif // RVLCOMPLETERSTRINGLISTMODEL_H
