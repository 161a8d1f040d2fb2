#ifndef RVLCOLUMNWIDTHS_H
#define RVLCOLUMNWIDTHS_H

// The column widths of a table view: the owner's rules, the widths the user
// set, and their place in the settings. A child of its view, which hands
// it the view's paints, resizes and header events.
//
// Widths, in a few rules:
// - A column nobody set follows the owner's rules at the table's present
//   room and in the language shown. Every column shows its header and its
//   sample whole: a text that stands for all its values (a date, a number,
//   a status's kind, a postcode). A fixed column takes its pixels; the
//   sharing (percentage) columns share all that the fixed ones leave, their
//   percentages taken as parts of the whole, so no room is left over for a
//   column that does not share. A sharing column with a widest value (a
//   company's name) grows towards it within its part of what the headers
//   leave. When that is more than the room, the sharing columns give way in
//   proportion, first down to what their widest values got, then to their
//   headers and samples, and beyond, the table scrolls sideways. No sample
//   counts wider than half the screen: a value typed or imported at any
//   length never takes over the table.
// - A column the user dragged, or fitted to what it shows by a double click
//   on its border, keeps the width he gave it, at every size, after a
//   restart and in another language, and no other column moves for it: the
//   rules' widths never count what he set, so the others keep theirs and
//   the table scrolls where they no longer fit. Only he makes a column
//   narrower than what it shows, the last and a fixed one too.
// - The last visible column, when nobody set it, takes what the others
//   leave of the room.
// The header does not resize cascading: while he drags, only the held
// column changes (and a last column nobody set, with what is left), so the
// screen shows what the release keeps. Nor does the table slide sideways
// when he lets go: scrolled to its right end, a column he dragged narrower
// leaves blank room at the right, the table under the pointer as he held
// it, with no more blank room than half its width: a border dragged
// further left takes the columns before it along, so the table never
// shows an empty viewport. Once the table scrolls (he scrolls, or it
// follows a cell), or he scrolls where it cannot go further (at its right
// end, the scroll bar's arrow, the wheel or End), or it gets a new width,
// it ends at its last column again, as a plain table does: at its right
// end no blank room lies beyond the last column. A double click that fits
// a column is no drag: the table shows its columns at once.
// Stored are the widths of the columns he set (0 for the others), which
// ones, and the room the table had when he set them; nothing is stored
// while he set nothing, so a table opens by the rules. A stored width wider
// than all the screens together is read as that wide. A list of an older
// build holds every column, dragged or not, and is read as it was then:
// every column is his, at least what it shows, in the list windows and the
// short defect list in proportion to the room.
//
// The view's setModel clears the rules, so owners declare theirs after it;
// the user's widths survive setModel. Rules an owner declares before the
// table was ever painted wait for its first paint: only then has the
// table its size and the columns their fonts.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class RVLTableView;

class RVLColumnWidths : public QObject
{
    Q_OBJECT

public:
    enum COLUMNWIDTH_TYPE {
        COLUMNWIDTH_FIXED = 0,
        COLUMNWIDTH_MINIMUM = 1,
        COLUMNWIDTH_PERCENT = 2
    };

    // A rule's width is never less than what the column shows needs at the
    // view's font: its header text, and the sample (a number, a date, a
    // word) that stands for its values. A sharing column's widest value (a
    // company's name) is room it asks for within its part.
    struct COLUMNWIDTH {
        COLUMNWIDTH_TYPE type;
        int value;
        QString sample;
        QString widest;
    };
    // A rule as a list window declares it, by the column's field name.
    struct ColumnRule {
        QString column;
        COLUMNWIDTH_TYPE type;
        int value;
        QString sample = QString();
        QString widest = QString();
    };
    // One visible column as the widths are reckoned.
    struct ColumnFit {
        COLUMNWIDTH_TYPE type = COLUMNWIDTH_MINIMUM;
        // Fixed: its pixels; minimum: the header's least section size;
        // percentage: its share of what the others leave.
        int value = 0;
        // The least it shows whole: its header and its sample.
        int floor = 0;
        // A sharing column's widest value: it grows towards it within its
        // part of what the sharing columns' headers leave; 0 for none.
        int widest = 0;
        // The width the user set it to; 0 when nobody did.
        int user = 0;
    };
    // A sample's characters beyond these are never measured: no glyph of
    // the table's font is narrower than two pixels, so the beginning is
    // wider than any screen a column could span.
    static constexpr int MeasuredSampleLength = 4096;

    explicit RVLColumnWidths(RVLTableView* view);

    void setRule(int column, const COLUMNWIDTH& rule);
    void clearRules();
    // From now on the rules alone give the columns their widths, at this
    // and every later width; nothing the user set is kept.
    void resizeColumnsToDefault();
    // The width a column needs to show its header and the sample uncut.
    int neededColumnWidth(int column, const QString& sample) const;
    // Of the texts, the one that needs the most room at the view's font,
    // by its beginning (MeasuredSampleLength characters): a sample.
    QString widestSample(const QStringList& texts) const;
    // The width of the table that shows every visible column side by side
    // as wide as it needs (its header, and the sample of its rule), beside
    // the row numbers and the vertical scroll bar.
    int leastWidthForColumns() const;
    // The room the columns share: the table's width beside the row numbers
    // and the scroll bar.
    int columnRoom() const;

    // The widths of the visible columns, left to right, at that room, by
    // the rules at the top of this header.
    static QList<int> fitWidths(const QList<ColumnFit>& columns, int room);
    // Sets the visible columns to fitWidths at the present room. Runs at
    // every new width of the table, when the row numbers or the sort arrow
    // change what a column needs, and after an owner changed the rules.
    void fitColumns();

    // The defect table keeps one width list per table format of its owner;
    // the owner hands in how to read its current format (2 is the long
    // format). Without it the short format's key is used.
    void setDefectTableFormatCallback(std::function<int()> callback) { m_defectTableFormat = std::move(callback); }
    QString settingsKey4ColumnWidths() const;
    // The keys beside the widths: the room the table had when the user set
    // a width, and the columns he set; stored only with his widths.
    QString settingsKey4ColumnRoom() const;
    QString settingsKey4DraggedColumns() const;
    // Whether the settings hold widths the user set. A list without its
    // room was written by an older build at every close, dragged or not,
    // and stands for nobody's choice.
    bool userWidthsStored() const;
    // Stores the user's widths with their room, or, when he set nothing,
    // removes what is stored, so the rules apply next time.
    void toSettings();
    // Reads the user's widths, when the settings hold his, and fits the
    // columns. A list of an older build keeps its widths as they are.
    void fromSettings();
    // As fromSettings, but a list of an older build is read in proportion
    // to the table's room; false when the settings hold none of the user's
    // widths.
    bool fitStoredUserWidths();
    // Every column's present width becomes the user's.
    void bufferCurrentWidths();
    // The widths of the buffer are the user's from now on; the columns are
    // fitted around them.
    void setCurrentWidthsFromBuffer();
    // The width buffer: one width per model column, the user's for the
    // columns he set, 0 for the others.
    QList<int> userWidths() const { return m_userWidths; }
    void setUserWidths(const QList<int>& widths);

    // The rules apply at the table's next paint, from then on at every
    // width; until then the columns keep what they have.
    void applyRulesAtNextPaint() { m_rulesWaitForPaint = true; }
    bool rulesWaitForPaint() const { return m_rulesWaitForPaint; }
    // Rules waiting for the paint of a table painted before apply at once:
    // it has its size and the columns their fonts. False while rules wait
    // for the table's first paint.
    bool settleRules();
    bool firstPaintDone() const { return m_firstPaintDone; }

    // What the view hands on. A paint applies rules waiting for it, a new
    // width of the table fits the columns anew: resizing() comes before
    // the view lays itself out, resized() after.
    void viewPainted();
    void resizing(bool newWidth);
    void resized(bool newWidth);
    // The view's own geometry update (viewsOwn), which sets the sideways
    // range to the columns; the table stays where the user held a border
    // until it scrolls.
    void layOut(const std::function<void()>& viewsOwn);
    // The user scrolled sideways (the scroll bar, the wheel, a key that
    // moves the cell), also where the table could not go further.
    void scrolledByUser();

private:
    // A border the user drags on the header (a press on it, not a resized
    // window or code) sets the width of the column he holds, and that
    // width is his from then on; so does a double click on a border.
    void holdBorder(int column);
    void takeDraggedWidth(int column, int oldWidth, int newWidth);
    void takeFittedWidth(int column);
    void takeUserWidth(int column, int width);
    void letGoBorder();
    // Any scroll but the view's own layout's ends what a drag kept.
    void scrolledSideways();
    // After the view's layout: the range reaches where the table was held.
    void keepSideways();
    // The visible columns as fitWidths takes them, in the header's order.
    QList<ColumnFit> columnFits(QList<int>* columns) const;
    // What a column needs for its header and the text, the text counted
    // no wider than half the screen the table is on.
    int sampleWidth(int column, const QString& text) const;
    // Takes the user's widths as the settings hold them, one per model
    // column. A list of an older build: every visible column at least what
    // it shows, and, when proportional, in proportion to the table's room
    // once the table has its size (olderListInProportion).
    void readStoredUserWidths(bool proportional);
    void olderListInProportion();

    RVLTableView* m_view;
    // The user's widths, one per model column, 0 for the columns he never
    // set.
    QList<int> m_userWidths;
    QMap<int, COLUMNWIDTH> m_rules;
    std::function<int()> m_defectTableFormat;
    // Set once the rules or the user's widths were applied; before that
    // the columns keep what they were given.
    bool m_fitted = false;
    // Set while fitColumns sets the widths, which are no user's.
    bool m_fitting = false;
    // The room the table had when the user last set a width.
    int m_widthsRoom = 0;
    // The room an older build's list was left at, while it waits for the
    // table's first paint to be read in proportion; 0 for none.
    int m_olderListRoom = 0;
    bool m_firstPaintDone = false;
    bool m_rulesWaitForPaint = false;
    // The column whose border the user holds, -1 for none.
    int m_heldColumn = -1;
    // Where the table stood sideways when the user dragged a border, kept
    // until the table scrolls or changes its width (as far as half the
    // viewport of blank room allows); -1 while the table ends at its last
    // column.
    int m_keptSideways = -1;
    // Set while the view lays itself out: the scroll bar moves with the
    // range, which is no scroll.
    bool m_layingOut = false;
};

#endif // RVLCOLUMNWIDTHS_H
