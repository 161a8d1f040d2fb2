#include "project/RVLProject.h"

#include "project/RVLMessage.h"
#include "project/RVLPictureStore.h"

#include <QImage>
#include <QPixmap>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const char* const InsertPlan =
    "INSERT INTO plan (plan, plan_ct, plan_width, plan_height, thumbnail, thumbnail_ct, thumbnail_width, "
    "thumbnail_height) VALUES (:plan, :plan_ct, :plan_width, :plan_height, :thumbnail, :thumbnail_ct, "
    ":thumbnail_width, :thumbnail_height)";

const char* const ExchangePlan =
    "UPDATE plan "
    "SET plan = :plan, plan_width = :plan_width, plan_height = :plan_height, "
    "thumbnail = :thumbnail, thumbnail_ct = :thumbnail_ct, thumbnail_width = :thumbnail_width, "
    "thumbnail_height = :thumbnail_height "
    "WHERE id = :id";

const char* const LargerPlans =
    "SELECT id, plan_width, plan_height FROM plan "
    "WHERE plan_width > :planWidth "
    "OR plan_height > :planHeight";

const char* const OldPlanSize =
    "SELECT plan_width, plan_height FROM plan "
    "WHERE id = :planId";

const char* const DownsizePlan =
    "UPDATE plan "
    "SET plan = :plan, plan_width = :plan_width, plan_height = :plan_height "
    "WHERE id = :id";

const char* const PlanEntriesOfPlan =
    "SELECT id FROM plan_info "
    "WHERE plan_id = :planId";

// Runs one of the plan's SELECTs; a database error is shown.
bool selectForPlan(QSqlQuery& query, const char* statement, int planId)
{
    query.prepare(statement);
    query.bindValue(":planId", planId);
    if (query.exec())
        return true;
    RVLPictureStore::showDatabaseError(query);
    return false;
}

} // namespace

int RVLProject::createPlanFromImage(const QString& path, int size, bool exchange, int planId)
{
    const int limit = size >= 1 ? size : RVLPictureStore::planSizeLimit();
    const QImage image = RVLPictureStore::loadFile(path, limit);
    RVLPictureStore::Encoded encoded;
    if (!RVLPictureStore::encode(image, &encoded))
        return -1;
    if (exchange)
        return RVLPictureStore::update(ExchangePlan, "plan", planId, encoded, RVLPictureStore::Exchange, false)
                   ? planId
                   : -1;
    return RVLPictureStore::insert(InsertPlan, "plan", encoded);
}

int RVLProject::exchangePlan(int id, const QPixmap& pixmap, bool resize)
{
    return RVLPictureStore::exchange(ExchangePlan, "plan", id, pixmap, resize ? RVLPictureStore::planSizeLimit() : 0);
}

bool RVLProject::deletePlan(int id)
{
    // A picture a stored plan entry still shows stays, whatever the caller
    // believes: a write it took for refused may have reached the file.
    QSqlQuery query(_database);
    query.prepare("DELETE FROM plan WHERE id = :id "
                  "AND id NOT IN (SELECT plan_id FROM plan_info WHERE plan_id IS NOT NULL)");
    query.bindValue(":id", id);
    return query.exec();
}

int RVLProject::countPlansWithHigherResolution(int size, QList<int>& ids)
{
    return RVLPictureStore::countLarger(LargerPlans, ":planWidth", ":planHeight", size, ids);
}

// As downsizeImages: a plan that cannot be decoded is counted and passed
// over. Every plan entry showing the plan has its markers moved with it.
int RVLProject::downsizePlans(int size, const QList<int>& ids)
{
    // Each plan is a transaction of its own; the marker models are read
    // again once, after the last.
    ++m_markerMovesHeld;
    int failed = 0;
    for (int id : ids) {
        QSize pictureSize;
        const QImage image = RVLPictureStore::loadData(getPlanData(id), size, &pictureSize);
        if (image.isNull()) {
            ++failed;
            continue;
        }
        RVLPictureStore::Encoded encoded;
        encoded.picture = RVLPictureStore::jpeg(image);
        encoded.pictureSize = image.size();
        if (encoded.picture.isEmpty()) {
            ++failed;
            continue;
        }

        QSqlQuery oldSizeQuery(_database);
        if (!selectForPlan(oldSizeQuery, OldPlanSize, id)) {
            ++failed;
            continue;
        }
        // The markers were placed on the picture as it was shown; a row
        // without a stored size still has the picture's own.
        QSize oldSize = pictureSize;
        if (oldSizeQuery.next()) {
            const QSize stored(oldSizeQuery.value(0).toInt(), oldSizeQuery.value(1).toInt());
            if (stored.width() > 0 && stored.height() > 0)
                oldSize = stored;
        }

        // The smaller picture and the markers moved onto it are one unit: a
        // marker write the file refuses takes the picture back too, so no
        // plan keeps its markers where the larger picture had them.
        if (!beginTransaction()) {
            RVLMessage::databaseError(lastTransactionError());
            rollbackTransaction();
            ++failed;
            continue;
        }
        if (!RVLPictureStore::update(DownsizePlan, "plan", id, encoded, RVLPictureStore::PictureOnly, true)) {
            rollbackTransaction();
            ++failed;
            continue;
        }

        QSqlQuery entryQuery(_database);
        // Without its entries the markers could not follow the picture.
        if (!selectForPlan(entryQuery, PlanEntriesOfPlan, id)) {
            rollbackTransaction();
            ++failed;
            continue;
        }
        QList<int> planInfoIds;
        while (entryQuery.next())
            planInfoIds.append(entryQuery.value(0).toInt());
        entryQuery.finish();
        bool moved = true;
        QSqlError error;
        for (int planInfoId : planInfoIds) {
            moved = repositionMarkers(planInfoId, oldSize, image.size(), &error);
            if (!moved)
                break;
        }
        // Refused, the file holds the plan and its markers as they were,
        // and the models were never written for the move.
        if (!endTransaction(moved, &error))
            ++failed;
    }
    --m_markerMovesHeld;
    takeMarkerMovesIntoModels();
    return failed;
}
