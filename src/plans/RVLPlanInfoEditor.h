#ifndef RVLPLANINFOEDITOR_H
#define RVLPLANINFOEDITOR_H

// The small dialog that asks for a new plan's name, index and date. It
// neither reads nor writes the project: its caller presets the values,
// runs exec() and reads them after Accepted.

#include <QDate>
#include <QDialog>
#include <QString>

class Ui_RVLPlanInfoEditorClass;

class RVLPlanInfoEditor : public QDialog
{
    Q_OBJECT

public:
    explicit RVLPlanInfoEditor(QWidget* parent = nullptr);
    ~RVLPlanInfoEditor() override;

    QString planName() const { return m_planName; }
    QString planIndex() const { return m_planIndex; }
    QDate date() const { return m_date; }
    void setPlanName(const QString& name);
    void setPlanIndex(const QString& index);
    void setDate(const QDate& date);

protected:
    bool event(QEvent* event) override;

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();

private:
    Ui_RVLPlanInfoEditorClass* ui;
    QString m_planName;
    QString m_planIndex;
    QDate m_date;
    bool m_helpShown = false;
};

#endif // RVLPLANINFOEDITOR_H
