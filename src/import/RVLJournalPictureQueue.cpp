#include "import/RVLJournalPictureQueue.h"

#include "project/RVLPictureStore.h"

#include <QImage>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

namespace {

// Drops the bytes after the picture's end, which belong to no picture.
// False, with the bytes left as they are, when the picture is not complete.
bool cutAtPictureEnd(QByteArray& data, const QByteArray& format)
{
    const qint64 length =
        RVLPictureStore::pictureLength(format, reinterpret_cast<const uchar*>(data.constData()), data.size());
    if (length < 0)
        return false;
    data.truncate(int(length));
    return true;
}

bool fitsThumbnailBox(const QSize& size)
{
    return size.width() <= RVLPictureStore::ThumbnailBox && size.height() <= RVLPictureStore::ThumbnailBox;
}

// What a decode of a picture of that size may hold at once: the whole
// picture at 32 bits, as a reader that cannot reduce it needs (a
// progressive JPEG keeps all its coefficients).
int decodeCost(const QSize& size)
{
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return int(qBound<qint64>(1, bytes, RVLJournalPictureQueue::DecodeBudget));
}

class BudgetHold
{
public:
    BudgetHold(QSemaphore* budget, int amount)
        : budget(budget)
        , amount(amount)
    {
        if (budget)
            budget->acquire(amount);
    }
    ~BudgetHold()
    {
        if (budget)
            budget->release(amount);
    }
    BudgetHold(const BudgetHold&) = delete;
    BudgetHold& operator=(const BudgetHold&) = delete;

private:
    QSemaphore* budget;
    int amount;
};

} // namespace

// Checks one entry of a batch. The task shares the batch, so that the
// batch outlives the task's last touch of it, the notice that the entry is
// checked.
class RVLJournalPictureQueue::Task : public QRunnable
{
public:
    Task(const std::shared_ptr<Batch>& batch, size_t index, QSemaphore& budget)
        : batch(batch)
        , index(index)
        , budget(budget)
    {
    }
    void run() override
    {
        Picture picture;
        {
            const std::lock_guard<std::mutex> lock(batch->mutex);
            picture = std::move(batch->entries[index].picture);
        }
        const Check check = RVLJournalPictureQueue::check(picture, &budget);
        const std::lock_guard<std::mutex> lock(batch->mutex);
        Entry& entry = batch->entries[index];
        entry.picture = std::move(picture);
        entry.check = check;
        ++batch->done;
        batch->checked.notify_all();
    }

private:
    std::shared_ptr<Batch> batch;
    size_t index;
    QSemaphore& budget;
};

RVLJournalPictureQueue::RVLJournalPictureQueue(const QVector<int>& sjImageIds, const Reader& reader,
                                               QThreadPool* pool)
    : sjImageIds(sjImageIds)
    , reader(reader)
    , pool(pool ? pool : QThreadPool::globalInstance())
    , budget(int(DecodeBudget))
{
    pictures = BatchPicturesPerThread * qMax(1, this->pool->maxThreadCount());
}

RVLJournalPictureQueue::~RVLJournalPictureQueue()
{
    if (current)
        wait(*current);
    if (ahead)
        wait(*ahead);
}

void RVLJournalPictureQueue::wait(Batch& batch)
{
    std::unique_lock<std::mutex> lock(batch.mutex);
    batch.checked.wait(lock, [&batch] { return batch.done == batch.submitted; });
}

std::shared_ptr<RVLJournalPictureQueue::Batch> RVLJournalPictureQueue::readBatch()
{
    if (readFailed || nextRead >= sjImageIds.size())
        return nullptr;
    const std::shared_ptr<Batch> batch = std::make_shared<Batch>();
    qint64 bytes = 0;
    while (nextRead < sjImageIds.size() && int(batch->entries.size()) < pictures
           && (batch->entries.empty() || bytes < BatchBytes)) {
        Entry entry;
        entry.sjImageId = sjImageIds.at(nextRead++);
        entry.read = reader(entry.sjImageId, entry.picture);
        if (entry.read == -2) {
            readFailed = true;
            break;
        }
        bytes += entry.picture.image.size() + entry.picture.thumbnail.size();
        batch->entries.push_back(std::move(entry));
    }
    // The tasks take the entries under the batch's lock.
    const std::lock_guard<std::mutex> lock(batch->mutex);
    for (size_t index = 0; index < batch->entries.size(); ++index) {
        if (batch->entries[index].read != 0)
            continue;
        Task* task = new Task(batch, index, budget);
        task->setAutoDelete(true);
        pool->start(task);
        ++batch->submitted;
    }
    return batch;
}

int RVLJournalPictureQueue::Batch::find(int sjImageId) const
{
    for (size_t i = next; i < entries.size(); ++i) {
        if (entries[i].sjImageId == sjImageId)
            return int(i);
    }
    return -1;
}

bool RVLJournalPictureQueue::take(int sjImageId, Picture& picture, int* read, Check* check)
{
    if (!current) {
        current = readBatch();
        ahead = readBatch();
        if (current)
            wait(*current);
    }
    if (!current)
        return false;
    // Pictures the import passed over are dropped; one it names out of
    // order is looked for no further than in the batch read ahead.
    int index = current->find(sjImageId);
    if (index < 0) {
        if (!ahead || ahead->find(sjImageId) < 0)
            return false;
        // The batch is done with: the next one is read while the pool
        // works on the one read before.
        current = std::move(ahead);
        ahead = readBatch();
        wait(*current);
        index = current->find(sjImageId);
    }
    Entry& entry = current->entries[size_t(index)];
    current->next = size_t(index) + 1;
    picture = std::move(entry.picture);
    *read = entry.read;
    *check = entry.check;
    return true;
}

bool RVLJournalPictureQueue::thumbnailFits(QByteArray& thumbnail, QSize* size, QByteArray* format)
{
    QSize stated;
    QByteArray found;
    if (!RVLPictureStore::checkData(thumbnail, &stated, &found) || !fitsThumbnailBox(stated)
        || !cutAtPictureEnd(thumbnail, found))
        return false;
    if (size)
        *size = stated;
    if (format)
        *format = found;
    return true;
}

RVLJournalPictureQueue::Check RVLJournalPictureQueue::check(Picture& picture, QSemaphore* budget)
{
    Check result;
    result.thread = QThread::currentThreadId();
    QSize stated;
    QByteArray format;
    if (!RVLPictureStore::checkData(picture.image, &stated, &format) || !cutAtPictureEnd(picture.image, format))
        return result;

    // A thumbnail that does not decode, or one larger than the box, which
    // would cost every list that shows it what the photo costs, is made
    // anew from the photo.
    QSize thumbnailSize;
    QByteArray thumbnailFormat;
    const bool keepThumbnail =
        thumbnailFits(picture.thumbnail, &thumbnailSize, &thumbnailFormat)
        && !RVLPictureStore::loadData(picture.thumbnail, RVLPictureStore::ThumbnailBox).isNull();

    const BudgetHold hold(budget, decodeCost(stated));
    QSize decodedSize;
    if (keepThumbnail) {
        result.decode = SmallestScale;
        if (!RVLPictureStore::decodes(picture.image, &decodedSize) || decodedSize != stated)
            return result;
        picture.thumbnailCt = "image/" + QString::fromLatin1(thumbnailFormat);
        picture.thumbnailSize = thumbnailSize;
    } else {
        result.decode = ThumbnailBox;
        const QImage decoded = RVLPictureStore::loadData(picture.image, RVLPictureStore::ThumbnailBox, &decodedSize);
        if (decoded.isNull() || decodedSize != stated)
            return result;
        const QImage thumbnail = RVLPictureStore::scaledToFit(decoded, RVLPictureStore::ThumbnailBox, true);
        picture.thumbnail = RVLPictureStore::jpeg(thumbnail);
        if (picture.thumbnail.isEmpty())
            return result;
        picture.thumbnailCt = "image/jpeg";
        picture.thumbnailSize = thumbnail.size();
    }
    picture.imageCt = "image/" + QString::fromLatin1(format);
    picture.imageSize = decodedSize;
    result.sound = true;
    return result;
}
