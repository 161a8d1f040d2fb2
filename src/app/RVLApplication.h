#ifndef RVLAPPLICATION_H
#define RVLAPPLICATION_H

// The program's application object. Besides being the toolkit's application
// it takes the desktop's request to open a document (a file-open event) and
// hands the path on through fileOpentExtern. Until the main window listens
// to that signal the path simply waits in fileOpenPath, and start-up opens
// it once the window is shown; fileOpenHandled says whether that happened.

#include <QApplication>
#include <QString>

class RVLApplication : public QApplication
{
    Q_OBJECT

public:
    // argc by reference, so that the toolkit takes out its own options
    // before start-up reads the command line.
    RVLApplication(int& argc, char** argv);
    ~RVLApplication() override;

    QString fileOpenPath;
    bool fileOpenHandled = false;

signals:
    void fileOpentExtern(const QString& path);

protected:
    bool event(QEvent* event) override;
};

#endif // RVLAPPLICATION_H
