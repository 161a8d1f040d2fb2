/*
 * Calls showDataProtectionMessage() on a project that is never created or opened and checks when
 * the box appears, what it says and what it stores. The box is modal, so each test that expects
 * one queues an answer with RVLModalAnswerer first and looks at the recorded boxes after the call
 * returns. The state shared between tests is the settings and the answerer, and cleanup() empties
 * both.
 */
#include "RVLTestSupport.h"

#include "project/RVLProject.h"

#include <QCheckBox>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

// The notice on recording personal data, shown to German-speaking users
// when a company is added, until they switch it off.
class TestNotice : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void onlyForGerman_data();
    void onlyForGerman();
    void content();
    void switchedOff_data();
    void switchedOff();
    void staysOff();

private:
    RVLProject m_project;
};

void TestNotice::cleanup()
{
    // Without this the switch-off key stored by one row would keep the box away in the next, and
    // an answer nobody used would be given to a later box.
    QSettings().clear();
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->clearAnswers();
}

void TestNotice::onlyForGerman_data()
{
    // The language the program runs in, and the "Language" setting, which
    // after a choice in the language dialog names the next start's.
    QTest::addColumn<QLocale>("inForce");
    // An invalid QVariant stands for a setting that was never written.
    QTest::addColumn<QVariant>("chosen");
    QTest::addColumn<bool>("shown");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QVariant() << false;
    QTest::newRow("Spanish") << spanish << QVariant() << false;
    QTest::newRow("C") << QLocale::c() << QVariant() << false;
    QTest::newRow("German") << german << QVariant() << true;
    // The last two rows set the language in force against the chosen one. The one in force wins
    // both times: German shows the box although Spanish is chosen, and the reverse shows none.
    QTest::newRow("German, Spanish chosen") << german << QVariant(int(QLocale::Spanish)) << true;
    QTest::newRow("Spanish, German chosen") << spanish << QVariant(int(QLocale::German)) << false;
}

void TestNotice::onlyForGerman()
{
    QFETCH(QLocale, inForce);
    QFETCH(QVariant, chosen);
    QFETCH(bool, shown);
    if (chosen.isValid())
        QSettings().setValue("Language", chosen);
    // Kept in a named variable so that it lives until the end of the test; a temporary would be
    // gone before the box is asked for.
    RVLTest::LocaleInForce language(inForce);
    // Queued for the rows without a box as well, where it stays unused until cleanup() discards
    // it.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    m_project.showDataProtectionMessage();
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), shown ? 1 : 0);
    // Confirming with Ok alone must not switch the notice off; that takes the check box.
    QVERIFY(!QSettings().contains("Messages/DontShowDataProtectionMsg"));
}

void TestNotice::content()
{
    // This setting does not bring up the box by itself, as the row "Spanish, German chosen" above
    // shows. The test needs German to be the language in force.
    QSettings().setValue("Language", int(QLocale::German));
    QString checkText;
    QList<QMessageBox::StandardButton> buttons;
    // The check box and the buttons are read while the box is still open. The lambda fills local
    // variables by reference, which works because it runs inside the call below, before this
    // function ends.
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // A widget of another kind is closed, so that the test fails on its comparisons and does
        // not hang in a modal loop.
        if (!box)
            return widget->close();
        checkText = box->checkBox() ? box->checkBox()->text() : QString();
        for (QAbstractButton* button : box->buttons())
            buttons.append(box->standardButton(button));
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    m_project.showDataProtectionMessage();

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, QMessageBox::Information);
    QCOMPARE(shown.first().title, QString("Erfassung personenbezogener Daten"));
    const QString text = shown.first().text;
    QVERIFY(text.contains("müssen die betroffenen Personen sich zuvor damit einverstanden erklärt haben. <br><br>"
                          "Muster-Einwilligungserklärung: <a href=\""));
    // The first group takes the address from the href, the second the text between the span tags.
    // Comparing them makes sure that the user reads the same address that a click opens.
    QRegularExpression link("<a href=\"(https?://[^\"]+/ewe\\.txt)\"><span style=\"[^\"]*underline[^\"]*#0000ff"
                            "[^\"]*\">([^<]+)</span></a>");
    const QRegularExpressionMatch match = link.match(text);
    QVERIFY(match.hasMatch());
    QCOMPARE(match.captured(2), match.captured(1));
    QVERIFY(text.contains("z.B.: &quot;Architekt&quot;, &quot;Bauherr&quot;, oder über Initialen, z.B. "
                          "&quot;Firma Müller Mitarbeiter AB&quot;. <br>"));
    QCOMPARE(checkText, QString("Diese Meldung nicht mehr anzeigen"));
    QCOMPARE(buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(!QSettings().contains("Messages/DontShowDataProtectionMsg"));
}

void TestNotice::switchedOff_data()
{
    // Crosses the state of the check box with the way the box is left. The close control has to
    // count like Ok: a checked box is stored either way.
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("byCloseControl");
    QTest::newRow("checked, Ok") << true << false;
    QTest::newRow("checked, window closed") << true << true;
    QTest::newRow("unchecked, Ok") << false << false;
    QTest::newRow("unchecked, window closed") << false << true;
}

void TestNotice::switchedOff()
{
    QFETCH(bool, checked);
    QFETCH(bool, byCloseControl);
    QSettings().setValue("Language", int(QLocale::German));
    RVLModalAnswerer::instance()->answer([=](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->checkBox())
            box->checkBox()->setChecked(checked);
        if (box && !byCloseControl)
            box->button(QMessageBox::Ok)->click();
        else
            widget->close();
    });
    m_project.showDataProtectionMessage();
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    // When unchecked the key must be missing altogether, not stored as false.
    QCOMPARE(QSettings().contains("Messages/DontShowDataProtectionMsg"), checked);
    if (checked)
        QCOMPARE(QSettings().value("Messages/DontShowDataProtectionMsg").toBool(), true);
}

void TestNotice::staysOff()
{
    QSettings settings;
    settings.setValue("Language", int(QLocale::German));
    settings.setValue("Messages/DontShowDataProtectionMsg", true);
    // No answer is queued, since no box may open here.
    m_project.showDataProtectionMessage();
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

RVL_TEST_MAIN(TestNotice)
#include "tst_notice.moc"
