#ifndef RVLPRINTDEFECTS_H
#define RVLPRINTDEFECTS_H

// The report engine that turns the rows chosen in the filter dialog into
// the printed defect list. Made on the caller's stack for one print() call.
//
// A run paints the document twice on one painter: a counting pass lays
// every page out without drawing, so the page number line can show the
// total, and a painting pass draws the same pages. Both passes go through
// the same page functions with dryRun set or not, so they cannot disagree.
// A page function always places the first unit (a block, a thumbnail row)
// of an empty body, cut at the body's bottom when it is taller, so every
// pass ends.
//
// Ownership: the engine owns the printer of printer and PDF output and
// deletes it after the run (afterPrint) or, for a cancelled dialog, in its
// destructor; the preview's printer and window belong to
// setOutput4PrintPreview and live exactly as long as the window runs.
// While the preview records its pages, stored photos and thumbnails are
// not drawn into them but noted and put on the preview's pages as picture
// items that decode them when shown (RVLPreviewPictureItem).
//
// A PDF is painted into a temporary file beside the chosen path and only
// renamed over it once the painter ended and the file is complete, so a
// failed write leaves an earlier file as it was and is never reported as
// written.
//
// Units are device pixels of the current printer, computed afresh in every
// run; the stored logos stay as read and each run scales its own copies.

#include "filter/RVLFilterDialog.h"
#include "print/CPhoto.h"
#include "print/RVLAlbumLayout.h"
#include "print/RVLPreviewPictureItem.h"
#include "print/RVLTextInfo.h"

#include <QFont>
#include <QImage>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QDate;
class QImageReader;
class QPainter;
class QPixmap;
class QPrinter;
class QPrintPreviewDialog;
class QPrintPreviewWidget;
class RVLProject;
class RVLSqlTableModel;

class RVLPrintDefects : public QObject
{
    Q_OBJECT

public:
    RVLPrintDefects(RVLProject* project, QObject* parent = nullptr);
    ~RVLPrintDefects() override;

    // Single-line measuring and drawing (left, bottom, one line) and
    // wrapped texts such as the header texts.
    static const int SINGLE_LINE_FLAGS = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine;
    static const int WRAP_FLAGS = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextWordWrap;
    static const QString TestText;
    static const double AreaVerticalMarginFactor4Header;
    static const double AreaVerticalMarginFactor4Footer;
    static const double LogoSpacingFactor;

    // Opens a written PDF in the desktop's viewer; false when none opened
    // it. Tests put a recorder here.
    typedef std::function<bool(const QString& path)> PdfViewer;
    static PdfViewer& pdfViewer();
    // How many bytes of stored thumbnails a run keeps from its counting
    // pass for its painting pass; tests lower it.
    static qint64& thumbnailKeepLimit();

    // The single entry: sets up the output and paints the document.
    void print(RVLFilterDialog::OutputType output, QList<QVector<QString>> rows, int printMode,
               bool photosInList, bool photosAsAnnex, bool plansAsAnnex);

    // Output set-up.
    bool initPrinter();
    bool setOutput4Printer();
    bool setOutput4PrintPreview();
    bool setOutput4PDF(bool askForFile);
    void initMargins();
    void afterPrint();
    // The PDF name proposed in the save dialog, without folder.
    QString proposedPdfFileName() const;

    // Page frame.
    void initPageInfo();
    void calculatePrintArea(QPainter& painter);
    int calculateTextInfo(QPainter& painter, const QFont& font, QVector<RVLTextInfo>& infos);
    void printTextInfo(QPainter& painter, const QFont& font, const QVector<RVLTextInfo>& infos, int y);
    void printHeader(QPainter& painter);
    void printLogo(QPainter& painter, const QImage& image, int align) const;
    void printTitle(QPainter& painter) const;
    void printFooter(QPainter& painter) const;
    void printCopyright(QPainter& painter) const;
    QSize pageSize() const;
    void beforePagePrint(QPainter& painter);
    void afterPagePrint(QPainter& painter);
    void beforePrint(QPainter& painter);

    // Text fitting and drawing; measuring uses the painter's current font.
    QStringList breakLine(QPainter& painter, int width, const QString& text) const;
    QString clipText2SingleLineRectWidth(QPainter& painter, int width, const QString& text);
    void drawSingleLineText(QPainter& painter, const QRect& box, const QString& text) const;
    void drawMultiLineText(QPainter& painter, const QRect& box, const QString& text, int flags) const;
    QRect textRectSingleLine(QPainter& painter, const QString& text) const;
    QRect textRectMultiLine(QPainter& painter, const QRect& box, const QString& text, int flags) const;
    void resetClipping(QPainter& painter) const;

    // Dates in the form of the default locale.
    QString getDate4Language(QDate date) const;
    QString reformatDate(const QString& isoDate) const;
    QString reformatDate(QDate date) const;

    // A thumbnail of a defect in the list: the size its picture's header
    // gives, and the stored picture as the counting pass read it while the
    // run's budget lasts (empty beyond it: read again where drawn). The
    // counting pass places thumbnails by their sizes alone, so it decodes
    // none; the painting pass decodes each where it draws it.
    struct Thumbnail {
        QSize size;
        QByteArray stored;
        int imageId = 0;
    };

    // Compact list pages and the thumbnails of a defect.
    bool printPageCompact(QPainter& painter, QList<QVector<QString>> rows, int& rowIndex, bool dryRun,
                          bool& rowContinued, QVector<Thumbnail>& pendingThumbnails);
    void printThumbnails(QPainter& painter, int& y, bool dryRun, QVector<Thumbnail>& thumbnails) const;

    // Detailed list pages.
    bool printPageFull(QPainter& painter, QList<QVector<QString>> rows, int& rowIndex, int& blockIndex, bool dryRun,
                       bool& rowContinued, QVector<Thumbnail>& pendingThumbnails);
    // The thumbnails of a defect's photos in photo order, read once per run.
    // One whose header gives no size (and that does not decode) is left out.
    QVector<Thumbnail> getThumbnailsOfDefect(int defectId) const;
    bool checkThumbnails4Page(int y, const QVector<Thumbnail>& thumbnails) const;

    // The photo annex.
    void createPhotoAlbum(QList<QVector<QString>> rows);
    void addPhotoInfo2Album(int defectId, int position);
    int printAlbum(QPainter& painter, bool dryRun);
    bool getImage(int photoInfoId, QImage& picture, QList<CText>& lines);
    QString cell2str(const QList<CText>& lines) const;
    QString cell2str4DfcyPortrait(const QList<CText>& lines, int) const;
    void drawCell(QPainter& painter, const QRect& cell, const QString& text) const;
    void drawCell4Portrait(QPainter& painter, const QRect& cell, const QString& text) const;
    void draw_photo_page1(QPainter& painter, int type, const QList<CPhoto>& photos);
    void draw_photo_page10(QPainter& painter, int type, const QList<CPhoto>& photos);
    static QImage scaleImage(int width, int height, QImage& image);
    static QImage cropImage(QImage image);
    static QString overflowMark();

    // The plan annex: the plans of the listed defects in the order they
    // are first named, and their pages (the number of pages laid out).
    QList<int> getPlans(QList<QVector<QString>> rows);
    int printPlans(QPainter& painter, QList<int> plans, bool dryRun);

    void readImage(int imageId, QImage& image) const;
    void updatePrintParameters();
    void updatePrintArea();
    void calculateTitleRects(QPainter& painter, int printMode);

    int pages() const { return pageCount; }

public slots:
    // One painting run: counting pass and painting pass.
    void sl_PrintPreview(QPrinter* printer);

private:
    void printCompactBlock(QPainter& painter, const QVector<QString>& row, int& y, int c, bool dryRun);
    // One framed cell: label in bold, value in the contents font shortened
    // to maxWidth (< 0: never), value box boxHeight high (< 0: its own).
    // Returns the value's own height.
    int printCell(QPainter& painter, bool dryRun, const QString& label, const QRect& labelBox, QString value,
                  int valueX, int valueY, int maxWidth, int boxHeight, const QRect& frame);
    // One section of a detailed block; false when it does not fit (or
    // continues on the next page).
    bool printFullSection(QPainter& painter, int section, const QVector<QString>& row, int& y, int c, bool dryRun);
    bool printFullText(QPainter& painter, int section, const QVector<QString>& row, int& y, bool dryRun);
    QString planText(int defectId) const;
    QSize thumbnailSize(const QSize& stored) const;
    // The thumbnails of one row from start on: how many, and its height.
    void measureThumbnailRow(const QVector<Thumbnail>& thumbnails, int start, int* count, int* rowHeight) const;
    // While the preview records its pages, a stored picture is not drawn
    // but noted with its place on the page; the preview's page items get
    // the notes as picture items once it has laid the pages out.
    void notePicture(QPainter& painter, RVLPreviewPictureItem::Source source, int id, const QRect& band,
                     const QRectF& target) const;
    void attachPreviewPictures(QPrintPreviewWidget* widget);
    // The clip rectangle, kept above the cut of an oversized first unit.
    void setClip(QPainter& painter, const QRect& rect) const;
    void drawFrame(QPainter& painter, int left, int top, int width, int height) const;
    int lineHeight(QPainter& painter, const QFont& font) const;
    bool finishPdf(bool painted);
    // Album pages: measures, caption rows and the painter of both kinds.
    RVLAlbumLayout::Measures albumMeasures(QPainter& painter) const;
    QStringList cellRows(QPainter& painter, int width, const QString& text) const;
    QRect cellRowRect(QPainter& painter, const QRect& cell, int top, const QString& row) const;
    void drawAlbumPage(QPainter& painter, int type, const QList<CPhoto>& photos);
    bool readAlbumPhoto(int photoInfoId, QImage* picture, QByteArray* bytes, QSize* size, QList<CText>& lines);
    // Decodes into one of the kept pictures of the decoded size, so the
    // decoder reuses its memory from picture to picture (see the .cpp).
    static const QImage& decodeIntoKept(QImageReader& reader, QVector<QImage>& kept, int places);
    const QImage& decodeThumbnail(const Thumbnail& thumbnail) const;
    QByteArray readStoredThumbnail(int imageId, bool* ok) const;
    void forgetThumbnails() const;
    void reportPdfNotWritten();
    void printPlanPage(QPainter& painter, RVLSqlTableModel* planModel, int planInfoId, const QPixmap& picture);

    RVLProject* project;
    QPrinter* printer = nullptr;
    RVLSqlTableModel* defectModel = nullptr;
    RVLSqlTableModel* statusModel = nullptr;
    RVLSqlTableModel* planInfoModel = nullptr;
    QPrintPreviewDialog* previewDialog = nullptr;
    QList<QVector<QString>> rows;
    int printMode = 0;
    bool photosInList = false;
    bool photosAsAnnex = false;
    bool plansAsAnnex = false;
    int outputType = 0;
    QString pdfFilePath;
    QString pdfTempPath;
    bool runPainted = false;
    // The current run records the preview's pages: stored pictures are
    // noted, not drawn.
    bool notingPictures = false;
    mutable QVector<RVLPreviewPictureItem::Placement> previewPictures;
    QString title;
    bool printLogosUnderHeader = true;
    QImage logoImage1;
    QImage logoImage2;
    QImage scaledLogo1;
    QImage scaledLogo2;
    int logoAlign1 = 0;
    int logoAlign2 = 0;
    QVector<RVLTextInfo> headerTexts;
    QStringList footerTexts;
    bool openPdfAfterExport = true;
    QString ellipsis;
    int printWidth = 0;
    int printHeight = 0;
    int headerTextHeight = 0;
    int logoPrintHeightMm = 25;
    int logoHeight = 0;
    int logoAreaHeight = 0;
    int titleHeight = 0;
    int titleSpacing = 0;
    int footerLineHeight = 0;
    int copyrightLineHeight = 0;
    int penWidth = 0;
    int testTextHeight = 0;
    int testTextHalfHeight = 0;
    int testTextWidth = 0;
    int testTextHalfWidth = 0;
    double thumbnailBoxHeightIn = 1.6;
    double thumbnailBoxWidthIn = 1.6;
    int twoPoints = 0;
    int dotsPerPoint = 0;
    int pageCount = 0;
    int currentPage = 0;
    QFont contentsFont;
    QFont contentsBoldFont;
    QFont titleFont;
    QFont headerFont;
    QFont footerFont;
    QFont copyrightFont;
    int bodyTop = 0;
    int bodyBottom = 0;
    QRect labelRects[15];
    QRect ellipsisRect;
    // Below this y nothing is drawn while an oversized unit is placed; -1:
    // no cut.
    mutable int cutY = -1;
    // The list's thumbnails: the picture ids of each defect's photos in
    // photo order, read once per painting run (the photo entries have no
    // index by defect, so a statement per defect would read them all).
    mutable QHash<int, QVector<int>> thumbnailImages;
    mutable bool thumbnailImagesRead = false;
    // The thumbnails read in this run, per defect id: the painting pass
    // takes what the counting pass read. Their stored pictures are kept
    // up to thumbnailKeepLimit() bytes in all (thumbnailBytesKept); the
    // statement that reads them lives for one run only, as a save reopens
    // the connection between runs.
    mutable QHash<int, QVector<Thumbnail>> thumbnailsRead;
    mutable qint64 thumbnailBytesKept = 0;
    mutable std::unique_ptr<QSqlQuery> thumbnailQuery;
    // The pictures the list's thumbnails are decoded into, one per size.
    mutable QVector<QImage> thumbnailPictures;
    // Single-line measures of this run, per font and device.
    struct MeasuredTexts {
        const QPaintDevice* device = nullptr;
        QFont font;
        QHash<QString, QRect> rects;
    };
    mutable QList<MeasuredTexts> measuredTexts;
    // Photo annex: photos per row index, photos per defect id in the
    // album, and the caption counters.
    QMap<int, QList<CPhoto>> photoAlbum;
    QHash<int, int> albumPhotoCounts;
    int albumLastDefectId = 0;
    int albumPhotoNumber = 0;
    // The pictures the annex's photos are decoded into, one per size in
    // use (see decodeIntoKept); kept for one painting run.
    QVector<QImage> albumPictures;
    // Lines of a description or correction instruction taller than a
    // whole body already printed, plus one; 0 while no such text is split.
    int blockLine = 0;
};

#endif // RVLPRINTDEFECTS_H
