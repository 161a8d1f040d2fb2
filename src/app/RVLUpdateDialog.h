#ifndef RVLUPDATEDIALOG_H
#define RVLUPDATEDIALOG_H

// The check for a newer version of the program, and the dialog that offers
// its download.
//
// A check fetches the update server's version file, finds this program's
// line in it and compares the offered version with the one built from the
// build date. Versions are the platform word and a date, "Linux 2022-06-10".
// A silent check (start-up's) shows nothing but the dialog, and only when
// the offered version is newer than one the user asked not to be told of
// again; a check on request (the main window's) reports every outcome in a
// box of its own.
//
// Each check makes its own network manager as a child of the dialog, so two
// checks started before the first answer are handled independently. The
// program is never told an address by the server: the version file, the
// download and the home page are fixed when the program is built, and an
// empty version-file address sends nothing at all.

#include <QDialog>
#include <QString>
#include <QUrl>

class QNetworkReply;
namespace Ui {
class RVLUpdateDialogClass;
}

class RVLUpdateDialog : public QDialog
{
    Q_OBJECT

public:
    static const char* const showUpdateDialogFlagSettingsKey;
    static const char* const lastCheckedVersionSettingsKey;
    // The version file's key of this program and the word versions begin with.
    static const char* const versionKey;
    static const char* const versionPrefix;
    // The version file is read up to this size; a larger one is no version
    // file.
    static const int maximumReplySize = 64 * 1024;

    explicit RVLUpdateDialog(QWidget* parent = nullptr);
    ~RVLUpdateDialog() override;

    void check4NewVersion(bool silent);
    // 0 the same version, 1 first newer, -1 second newer, -2 first empty,
    // -3 second empty, -4 first no version, -5 second no version.
    static int compareVersions(QString first, QString second);
    // The version of a build date as __DATE__ writes it ("Jun  1 2022");
    // "unknown" for a month it does not know.
    static QString versionOfBuildDate(const QString& buildDate);
    static QString installedVersion();
    // The same without the platform word ("2022-06-01"), as the program
    // information shows it.
    static QString dateOfBuildDate(const QString& buildDate);
    static QString installedDate();
    // The maker's home page this build names; empty when it names none.
    static QString homePageAddress();
    void downloadSetupImage();

    QString offeredVersion() const { return m_offeredVersion; }

    // The addresses are the build's; tests point them elsewhere.
    void setVersionFileUrl(const QUrl& url) { m_versionFileUrl = url; }
    void setDownloadUrl(const QUrl& url) { m_downloadUrl = url; }
    void setHomePageUrl(const QUrl& url) { m_homePageUrl = url; }
    // How long a request may go without progress before it is given up,
    // and how long it may take in all (a server that trickles bytes keeps
    // making progress).
    void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }
    void setDeadline(int milliseconds) { m_deadline = milliseconds; }

private slots:
    void onNetworkReplyVersionFile(QNetworkReply* reply);
    void chbxDoNotShowAgainStateChanged(int state);
    void on_pbUpdate_clicked();
    void on_pbClose_clicked();

private:
    void handleReply(QNetworkReply* reply);
    void message(int icon, const QString& text);
    void showNewVersion(const QString& installed);

    Ui::RVLUpdateDialogClass* ui;
    bool m_silent = false;
    QString m_offeredVersion;
    QUrl m_versionFileUrl;
    QUrl m_downloadUrl;
    QUrl m_homePageUrl;
    int m_transferTimeout = 15000;
    int m_deadline = 60000;
};

#endif // RVLUPDATEDIALOG_H
