#ifndef RVLJOURNALPICTUREQUEUE_H
#define RVLJOURNALPICTUREQUEUE_H

// The pictures of a site-journal import, checked on every core ahead of the
// writes that store them.
//
// Checking a journal picture means decoding it, and the decode needs no
// database: the import names the pictures it is going to copy, in the order
// it copies them, and the queue reads them from the journal in batches on
// the import's own thread (the journal connection belongs to it), hands
// each picture of a batch to the thread pool, and gives the checked
// pictures back one by one in the named order, while the pool already
// checks the next batch. Every write stays on the import's thread, in its
// one transaction and in the journal's order; the pool's tasks touch
// nothing but the batch they were given.
//
// Memory is bounded by the batches: at most two are held at a time, each of
// at most BatchPicturesPerThread pictures a pool thread and, beyond its
// first picture, BatchBytes of picture bytes. The decodes that run at once
// together take at most DecodeBudget, counted at four bytes a pixel, so a
// picture larger than that decodes alone, as it would on one thread.
//
// The queue is owned by the import for the run of its copy; its destructor
// waits for the tasks still working on its batches.

#include <QByteArray>
#include <QSemaphore>
#include <QSize>
#include <QString>
#include <QVector>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThreadPool;

class RVLJournalPictureQueue
{
public:
    // A journal picture: as read from the journal, and once checked as the
    // project stores it: cut at its end, with its own content type and
    // size, and its thumbnail kept or made anew from the photo.
    struct Picture {
        QByteArray image;
        QString imageCt;
        QSize imageSize;
        QByteArray thumbnail;
        QString thumbnailCt;
        QSize thumbnailSize;
    };

    // How the photo of a checked picture was decoded, and on which thread.
    enum Decode { NotDecoded, SmallestScale, ThumbnailBox };
    struct Check {
        bool sound = false;
        Decode decode = NotDecoded;
        Qt::HANDLE thread = nullptr;
    };

    // Reads a picture's row into the picture's bytes and content types, on
    // the thread that made the queue: 0 read, -1 no such picture, -2 the
    // journal could not be read (nothing more is read ahead then).
    typedef std::function<int(int sjImageId, Picture& picture)> Reader;

    static constexpr int BatchPicturesPerThread = 4;
    static constexpr int BatchBytes = 32 << 20;
    static constexpr qint64 DecodeBudget = 600000000;

    // sjImageIds: the pictures in the order they will be taken.
    // The pool is the global one unless another is given.
    RVLJournalPictureQueue(const QVector<int>& sjImageIds, const Reader& reader, QThreadPool* pool = nullptr);
    ~RVLJournalPictureQueue();
    RVLJournalPictureQueue(const RVLJournalPictureQueue&) = delete;
    RVLJournalPictureQueue& operator=(const RVLJournalPictureQueue&) = delete;

    // The next picture named, checked. False when sjImageId is not among
    // the next ones read (the caller then checks it alone); true with
    // *read as the reader said and, for a picture read, its check.
    bool take(int sjImageId, Picture& picture, int* read, Check* check);

    // Checks a picture as read, on any thread, the way a picture the user
    // adds is checked: a format the readers know by its content, within
    // the store's bounds, complete and decoding at the size its header
    // states. The photo is decoded at the smallest scale unless its
    // thumbnail is made anew: a thumbnail is kept when it passes the same
    // checks and fits the thumbnail box, else it is made from the photo as
    // the store makes one. A budget, when given, is held for the photo's
    // decode.
    static Check check(Picture& picture, QSemaphore* budget = nullptr);
    // Whether a journal thumbnail, by its bytes alone, can be stored as it
    // is: a picture the readers know, complete and within the thumbnail
    // box; it is then cut at its end. The decode is left to check().
    static bool thumbnailFits(QByteArray& thumbnail, QSize* size = nullptr, QByteArray* format = nullptr);

private:
    struct Entry {
        int sjImageId = 0;
        int read = -1;
        Picture picture;
        Check check;
    };
    // The entries of a batch stay in place once its tasks run: each task
    // takes its own picture and gives it back checked under the batch's
    // lock, and the queue reads the entries once all are done.
    struct Batch {
        std::vector<Entry> entries;
        std::mutex mutex;
        std::condition_variable checked;
        int submitted = 0;
        int done = 0;
        // The first entry not yet taken or passed over.
        size_t next = 0;
        // The entry of that picture from next on; -1 for none.
        int find(int sjImageId) const;
    };
    class Task;

    // Reads the next batch and gives its pictures to the pool; null when
    // every named picture has been read.
    std::shared_ptr<Batch> readBatch();
    static void wait(Batch& batch);

    QVector<int> sjImageIds;
    Reader reader;
    QThreadPool* pool;
    int pictures;
    int nextRead = 0;
    bool readFailed = false;
    QSemaphore budget;
    // The batch being taken from, and the one the pool checks meanwhile.
    std::shared_ptr<Batch> current;
    std::shared_ptr<Batch> ahead;
};

#endif // RVLJOURNALPICTUREQUEUE_H
