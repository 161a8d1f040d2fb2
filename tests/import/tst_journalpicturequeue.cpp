#include "RVLJournalFixture.h"
#include "RVLTestSupport.h"

#include "import/RVLJournalPictureQueue.h"

#include <QThreadPool>

// The journal pictures checked ahead of an import on the thread pool: given
// back in the order the import named them, as the checks leave them, and
// read from the journal no more than one batch ahead of the one taken from.
class TestJournalPictureQueue : public QObject
{
    Q_OBJECT

private slots:
    void inTheNamedOrder();
    void readsOneBatchAhead_data();
    void readsOneBatchAhead();
};

namespace {

// Two pool threads: batches of eight pictures.
const int Threads = 2;
const int Batch = RVLJournalPictureQueue::BatchPicturesPerThread * Threads;

RVLJournalPictureQueue::Picture journalPicture(int id)
{
    RVLJournalPictureQueue::Picture picture;
    picture.image = RVLTest::journalPicture(id, QSize(64, 48));
    picture.imageCt = "image/png";
    picture.thumbnail = RVLTest::journalPicture(1000 + id, QSize(16, 12));
    return picture;
}

} // namespace

void TestJournalPictureQueue::inTheNamedOrder()
{
    // Picture 5 has no row, picture 7 is no picture.
    const auto reader = [](int id, RVLJournalPictureQueue::Picture& picture) {
        if (id == 5)
            return -1;
        picture = journalPicture(id);
        if (id == 7)
            picture.image = "Bautagebuch\n";
        return 0;
    };
    QVector<int> ids;
    for (int id = 1; id <= 40; ++id)
        ids.append(id);
    QThreadPool pool;
    pool.setMaxThreadCount(Threads);
    RVLJournalPictureQueue queue(ids, reader, &pool);

    QStringList taken;
    for (int id = 1; id <= 40; ++id) {
        // The import passes over picture 10, and asks for picture 30 while
        // it is further ahead than the batch read ahead: the caller checks
        // that one alone, and the queue goes on where it was.
        if (id == 10)
            continue;
        RVLJournalPictureQueue::Picture picture;
        int read = 99;
        RVLJournalPictureQueue::Check check;
        if (id == 12) {
            QVERIFY(!queue.take(30, picture, &read, &check));
            QCOMPARE(read, 99);
        }
        QVERIFY2(queue.take(id, picture, &read, &check), qPrintable(QString::number(id)));
        const RVLJournalPictureQueue::Picture journal = journalPicture(id);
        const bool asStored = picture.image == journal.image && picture.imageCt == "image/jpeg"
                              && picture.imageSize == QSize(64, 48) && picture.thumbnail == journal.thumbnail
                              && picture.thumbnailCt == "image/jpeg" && picture.thumbnailSize == QSize(16, 12);
        taken.append(QString("%1 %2 %3 %4")
                         .arg(id)
                         .arg(read)
                         .arg(check.sound ? "sound" : "refused")
                         .arg(asStored ? "as stored" : "-"));
    }
    RVLJournalPictureQueue::Picture picture;
    int read = 0;
    RVLJournalPictureQueue::Check check;
    QVERIFY(!queue.take(41, picture, &read, &check));

    QStringList expected;
    for (int id = 1; id <= 40; ++id) {
        if (id == 5)
            expected.append("5 -1 refused -");
        else if (id == 7)
            expected.append("7 0 refused -");
        else if (id != 10)
            expected.append(QString("%1 0 sound as stored").arg(id));
    }
    QCOMPARE(taken, expected);
}

void TestJournalPictureQueue::readsOneBatchAhead_data()
{
    QTest::addColumn<int>("pictureBytes");
    // How many pictures a batch holds.
    QTest::addColumn<int>("batch");
    QTest::newRow("small pictures") << 1000 << Batch;
    QTest::newRow("pictures of half a batch's bytes") << RVLJournalPictureQueue::BatchBytes / 2 + 1 << 2;
    QTest::newRow("pictures larger than a batch") << RVLJournalPictureQueue::BatchBytes + 1 << 1;
}

void TestJournalPictureQueue::readsOneBatchAhead()
{
    QFETCH(int, pictureBytes);
    QFETCH(int, batch);
    const QByteArray bytes(pictureBytes, 'x');
    int reads = 0;
    const auto reader = [&bytes, &reads](int, RVLJournalPictureQueue::Picture& picture) {
        ++reads;
        picture.image = bytes;
        return 0;
    };
    const int count = 5 * Batch;
    QVector<int> ids;
    for (int id = 1; id <= count; ++id)
        ids.append(id);
    QThreadPool pool;
    pool.setMaxThreadCount(Threads);
    RVLJournalPictureQueue queue(ids, reader, &pool);

    RVLJournalPictureQueue::Picture picture;
    int read = 0;
    RVLJournalPictureQueue::Check check;
    for (int id = 1; id <= count; ++id) {
        QVERIFY(queue.take(id, picture, &read, &check));
        QVERIFY(!check.sound);
        // The batch taken from and the one read after it.
        const int batchesRead = (id - 1) / batch + 2;
        QCOMPARE(reads, qMin(count, batchesRead * batch));
    }
}

RVL_TEST_MAIN(TestJournalPictureQueue)
#include "tst_journalpicturequeue.moc"
