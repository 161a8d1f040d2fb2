/*
 * Asks a server for a small text file, finds this platform's line in it and compares the date
 * there with the build date of the program. The reply arrives through the event loop:
 * check4NewVersion sends the request, handleReply judges the answer, and showNewVersion opens the
 * dialog for a newer version. The silent flag of the last call decides whether the other outcomes
 * are told or dropped. The offered version is kept in a member, because the check box stores it
 * while the dialog is open.
 */
#include "app/RVLUpdateDialog.h"
#include "ui_RVLUpdateDialog.h"

#include "project/RVLMessage.h"
#include "project/RVLShared.h"

#include <QBuffer>
#include <QDebug>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>

#ifndef RVL_UPDATE_VERSION_URL
#define RVL_UPDATE_VERSION_URL ""
#endif
#ifndef RVL_UPDATE_DOWNLOAD_URL
#define RVL_UPDATE_DOWNLOAD_URL ""
#endif
#ifndef RVL_UPDATE_HOMEPAGE_URL
#define RVL_UPDATE_HOMEPAGE_URL ""
#endif

const char* const RVLUpdateDialog::showUpdateDialogFlagSettingsKey = "updateCheck/showDialog";
const char* const RVLUpdateDialog::lastCheckedVersionSettingsKey = "updateCheck/lastCheckedVersion";
#ifdef Q_OS_MACOS
// The key picks the line of the version file and must match the text before the colon exactly; the
// prefix begins the version behind it. A line could read "Ravelund Mac: MacOS 2024-03-05".
const char* const RVLUpdateDialog::versionKey = "Ravelund Mac";
const char* const RVLUpdateDialog::versionPrefix = "MacOS";
#else
const char* const RVLUpdateDialog::versionKey = "Ravelund Linux";
const char* const RVLUpdateDialog::versionPrefix = "Linux";
#endif

namespace {

const char* const title = "Tessarin Update Manager";

// Year, month and day of a version; false when it is none.
bool parseVersion(const QString& version, int* year, int* month, int* day)
{
    const QStringList parts = version.split('-');
    if (parts.size() < 3)
        return false;
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    *year = parts.at(0).right(4).toInt(&yearOk);
    *month = parts.at(1).toInt(&monthOk);
    *day = parts.mid(2).join('-').toInt(&dayOk);
    // The year is the last four characters before the first hyphen, so "Linux 2024-03-05" gives
    // 2024, 3 and 5. Whatever follows the second hyphen must be one number: "2024-03-05-1" leaves
    // "05-1" as the day and fails.
    return yearOk && monthOk && dayOk;
}

} // namespace

RVLUpdateDialog::RVLUpdateDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , ui(new Ui::RVLUpdateDialogClass)
    , m_versionFileUrl(QString::fromUtf8(RVL_UPDATE_VERSION_URL))
    , m_downloadUrl(QString::fromUtf8(RVL_UPDATE_DOWNLOAD_URL))
    , m_homePageUrl(homePageAddress())
{
    ui->setupUi(this);
    connect(ui->chbxDoNotShowAgain, &QCheckBox::stateChanged, this,
            &RVLUpdateDialog::chbxDoNotShowAgainStateChanged);
}

RVLUpdateDialog::~RVLUpdateDialog()
{
    delete ui;
}

// Expects the fixed layout of __DATE__: month name, then the day in columns 4 and 5, padded with a
// blank, then the year from column 7. "Mar  5 2024" becomes "2024-03-05" and "Mar 15 2024" becomes
// "2024-03-15". An unknown month or a text shorter than 11 characters gives "unknown".
QString RVLUpdateDialog::dateOfBuildDate(const QString& buildDate)
{
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = months.indexOf(buildDate.left(3)) + 1;
    if (month == 0 || buildDate.size() < 11)
        return QStringLiteral("unknown");
    const QString day = buildDate.at(4) == ' ' ? "0" + buildDate.mid(5, 1) : buildDate.mid(4, 2);
    return QString("%1-%2-%3").arg(buildDate.mid(7, 4)).arg(month, 2, 10, QChar('0')).arg(day);
}

QString RVLUpdateDialog::versionOfBuildDate(const QString& buildDate)
{
    // Passes "unknown" on without the prefix, so compareVersions rejects it rather than taking it
    // for a date.
    const QString date = dateOfBuildDate(buildDate);
    if (date == QLatin1String("unknown"))
        return date;
    return QString("%1 %2").arg(versionPrefix, date);
}

QString RVLUpdateDialog::installedDate()
{
    // The date on which this source file was compiled, which is what the program counts as its
    // version.
    return dateOfBuildDate(QStringLiteral(__DATE__));
}

QString RVLUpdateDialog::installedVersion()
{
    return versionOfBuildDate(QStringLiteral(__DATE__));
}

QString RVLUpdateDialog::homePageAddress()
{
    return QString::fromUtf8(RVL_UPDATE_HOMEPAGE_URL);
}

// Gives 1 when the first version is newer, 0 when they are equal and -1 when it is older. Lower
// values are errors: -2 and -3 for an empty first or second version, -4 and -5 for one with a
// wrong prefix or no readable date. Callers must therefore not read every negative result as
// "older".
int RVLUpdateDialog::compareVersions(QString first, QString second)
{
    if (first.isEmpty())
        return -2;
    if (second.isEmpty())
        return -3;
    first = first.simplified();
    second = second.simplified();
    if (!first.startsWith(versionPrefix))
        return -4;
    if (!second.startsWith(versionPrefix))
        return -5;
    // Equal texts count as equal before their dates are read, so a wrong date in both goes
    // unnoticed here.
    if (first == second)
        return 0;
    int firstYear, firstMonth, firstDay, secondYear, secondMonth, secondDay;
    if (!parseVersion(first, &firstYear, &firstMonth, &firstDay))
        return -4;
    if (!parseVersion(second, &secondYear, &secondMonth, &secondDay))
        return -5;
    if (firstYear != secondYear)
        return firstYear > secondYear ? 1 : -1;
    if (firstMonth != secondMonth)
        return firstMonth > secondMonth ? 1 : -1;
    if (firstDay != secondDay)
        return firstDay > secondDay ? 1 : -1;
    return 0;
}

void RVLUpdateDialog::check4NewVersion(bool silent)
{
    m_silent = silent;
    // The check box governs only the silent check, so a check the user asked for does not offer
    // it.
    if (!silent)
        ui->chbxDoNotShowAgain->hide();
    if (!m_versionFileUrl.isValid() || m_versionFileUrl.isEmpty()) {
        // A build without an update server asks nobody.
        message(QMessageBox::Critical,
                tr("Der Update-Server ist nicht erreichbar.\nBitte beachten Sie, dass für die Prüfung auf Updates "
                   "eine Internetverbindung erforderlich ist.\n"));
        return;
    }
    // A child of the dialog: destroying the dialog takes the manager and a running request with
    // it.
    auto* manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &RVLUpdateDialog::onNetworkReplyVersionFile);
    QNetworkRequest request(m_versionFileUrl);
    // Asks for a fresh copy, since a cached version file could hide a new release.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A server that accepts and never answers must not leave the check open.
    request.setTransferTimeout(m_transferTimeout);
    QNetworkReply* reply = manager->get(request);
    // The size limit also bounds what the toolkit buffers: a reply that
    // grows past it is given up at once, and so is one that is still
    // running at the deadline.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // The total is -1 while the server has not given a length, so the received bytes must be
        // checked too.
        if (received > maximumReplySize || total > maximumReplySize)
            reply->abort();
    });
    // The transfer timeout starts again whenever data arrives; this timer limits the whole
    // transfer even if the server sends slowly. With the reply as its context it cannot fire after
    // the reply is gone.
    QTimer::singleShot(m_deadline, reply, [reply] {
        // A finished reply can still exist here, because it is deleted only after handleReply
        // returns, and that may be waiting for the user to close a dialog.
        if (reply->isRunning())
            reply->abort();
    });
}

void RVLUpdateDialog::onNetworkReplyVersionFile(QNetworkReply* reply)
{
    // handleReply has many early returns, so the reply is released here, once for all of them. It
    // is deferred because the manager is still delivering its signal.
    handleReply(reply);
    reply->deleteLater();
}

void RVLUpdateDialog::message(int icon, const QString& text)
{
    if (m_silent)
        return;
    RVLMessage::show(QMessageBox::Icon(icon), this, title, text);
}

void RVLUpdateDialog::handleReply(QNetworkReply* reply)
{
    // An error without an HTTP status means that no answer came at all, as with no network or a
    // deadline that passed before the headers. Errors with a status go on to the next check.
    if (reply->error() != QNetworkReply::NoError
        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull()) {
        message(QMessageBox::Critical,
                tr("Der Update-Server ist nicht erreichbar.\nBitte beachten Sie, dass für die Prüfung auf Updates "
                   "eine Internetverbindung erforderlich ist.\n"));
        return;
    }
    // A missing status converts to 0 and is refused here as well.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        message(QMessageBox::Critical, tr("Der Update-Server ist nicht erreichbar.\nBitte versuchen sie es später erneut."));
        return;
    }
    const QString readError = tr("Fehler beim Lesen der Versionsdatei!\nBitte wenden Sie sich an den Support.");
    // One byte more than allowed is requested, so that a reply over the limit can be told from one
    // that just reaches it. A transfer aborted after a 200 status also ends in this branch,
    // through its error.
    QByteArray content = reply->read(maximumReplySize + 1);
    if (reply->error() != QNetworkReply::NoError || content.size() > maximumReplySize) {
        message(QMessageBox::Warning, readError);
        return;
    }

    QBuffer file(&content);
    file.open(QIODevice::ReadOnly);
    QString offered;
    for (bool first = true;; first = false) {
        const QByteArray raw = file.readLine();
        // Only the end of the data gives an empty result; a blank line still holds its line break
        // and is skipped further down.
        if (raw.isEmpty())
            break;
        const QString line = QString::fromLatin1(raw);
        qCDebug(rvlTrace) << line;
        // A server's error page instead of the file.
        if (first && line.contains("xml")) {
            message(QMessageBox::Warning, readError);
            return;
        }
        const int colon = line.indexOf(':');
        if (colon < 0 || line.left(colon) != QLatin1String(versionKey))
            continue;
        // Also strips the line break: "Ravelund Linux: Linux 2024-03-05" with its line end yields
        // "Linux 2024-03-05". The first matching line wins.
        offered = line.mid(colon + 1).simplified();
        break;
    }
    if (offered.isEmpty()) {
        message(QMessageBox::Warning, tr("Fehler beim Lesen der Versionsdatei!\nEs wurde kein Versionseintrag für "
                                         "%1 gefunden.\nBitte wenden Sie sich an den Support.")
                                          .arg(versionPrefix));
        return;
    }

    // Must be set before the dialog opens, as both its text and the check box handler read it.
    m_offeredVersion = offered;
    const QString installed = installedVersion();
    const int result = compareVersions(offered, installed);
    // Codes from -2 down mean that one of the versions could not be read; the number is shown so
    // that support can tell which.
    if (result < -1) {
        message(QMessageBox::Warning,
                tr("Fehler bei der Versionsprüfung!\nFehlercode: %1\nBitte wenden Sie sich an den Support.").arg(result));
        return;
    }
    if (result == -1) {
        // An installed build newer than the offered one means a stale
        // version file, which the maker's support should hear of.
        message(QMessageBox::Warning,
                tr("Fehler bei der Versionsprüfung!\nFehlercode: %1\nBitte wenden Sie sich an den Support.").arg(100));
        return;
    }
    if (result == 0) {
        message(QMessageBox::Information, tr("Ihr Ravelund ist auf dem neuesten Stand."));
        return;
    }
    if (m_silent) {
        QSettings settings;
        // A user who ticked the box is disturbed again only by a version newer than the one stored
        // then. With "Linux 2024-03-05" stored, the same version compares as 0 and ends here,
        // while "Linux 2024-04-01" gives 1 and goes on.
        if (settings.value(showUpdateDialogFlagSettingsKey, 1).toInt() == 0) {
            const QString silenced = settings.value(lastCheckedVersionSettingsKey, QString(__DATE__)).toString();
            if (compareVersions(offered, silenced) != 1)
                return;
            // If the box was ticked, this runs its handler, which removes the stored choice before
            // the dialog opens.
            ui->chbxDoNotShowAgain->setChecked(false);
        }
    }
    showNewVersion(installed);
}

void RVLUpdateDialog::showNewVersion(const QString& installed)
{
    // Only the part after the last blank is shown, so "Linux 2024-03-05" appears as "2024-03-05";
    // without a blank there is nothing to cut out and no dialog.
    const int installedBlank = installed.lastIndexOf(' ');
    const int offeredBlank = m_offeredVersion.lastIndexOf(' ');
    if (installedBlank < 0 || offeredBlank < 0)
        return;
    ui->teUpdateText->setText(tr("Ravelund %1\nInstalliert: %2\nVerfügbar: %3")
                                  .arg(versionPrefix, installed.mid(installedBlank + 1),
                                       m_offeredVersion.mid(offeredBlank + 1)));
    exec();
}

// Stores the choice at the moment of the click, so it holds however the dialog is closed. Clearing
// the box removes the stored version together with the flag.
void RVLUpdateDialog::chbxDoNotShowAgainStateChanged(int state)
{
    QSettings settings;
    if (state == Qt::Checked) {
        settings.setValue(showUpdateDialogFlagSettingsKey, 0);
        settings.setValue(lastCheckedVersionSettingsKey, m_offeredVersion);
    } else {
        settings.setValue(showUpdateDialogFlagSettingsKey, 1);
        settings.remove(lastCheckedVersionSettingsKey);
    }
}

// Connected by its name when setupUi runs, so the slot and the button's object name must change
// together. The dialog closes whether or not the download could be opened.
void RVLUpdateDialog::on_pbUpdate_clicked()
{
    downloadSetupImage();
    accept();
}

void RVLUpdateDialog::on_pbClose_clicked()
{
    reject();
}

// Works through fallbacks: the download address, then the home page, and last a message showing
// the address as a link. openUrl only reports whether the desktop took the address, so a later
// failure in the browser goes unnoticed.
void RVLUpdateDialog::downloadSetupImage()
{
    if (m_downloadUrl.isEmpty()) {
        RVLMessage::information(this, title,
                                tr("Für diese Programmversion ist kein Download eingerichtet.\n"
                                   "Bitte wenden Sie sich an den Support."));
        return;
    }
    // The text after the last slash, used only for the messages.
    const QString fileName = m_downloadUrl.toString().section('/', -1);
    RVLMessage::information(this, title,
                            tr("Mit 'OK' wird der Download der Setup-Datei %1 gestartet.\n\n"
                               "Schließen Sie das Ravelund-Programm und öffnen Sie die Setup-Datei. "
                               "Kopieren Sie die App aus der Setup-Datei in Ihren Programmordner.")
                                .arg(fileName));
    if (QDesktopServices::openUrl(m_downloadUrl))
        return;
    RVLMessage::information(this, title,
                            tr("Der Download der Setup-Datei %1 ist fehlgeschlagen.\n"
                               "Mit 'OK' wird die Download-Seite geöffnet.")
                                .arg(fileName));
    if (!m_homePageUrl.isEmpty() && QDesktopServices::openUrl(m_homePageUrl))
        return;
    // Escaped because the address goes into rich text, where a character such as "&" would
    // otherwise be read as markup.
    const QString address = m_homePageUrl.toString().toHtmlEscaped();
    QMessageBox box(QMessageBox::Warning, title,
                    tr("Das Öffnen der Download-Seite<br>%1<br>ist fehlgeschlagen.")
                        .arg(QString("<a href=\"%1\">%1</a>").arg(address)),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::RichText);
    RVLMessage::exec(box);
}
