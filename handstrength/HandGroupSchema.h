#pragma once

#include "calculation/ThreadHandle.h"
#include "handstrength/HandStrengthGroup.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ThreadPool;

// The live form of a hand-group schema in an analysis tab: its groups with their results, the tab's custom sum,
// and the win evaluations it has started in the background.
class HandGroupSchema : public QObject
{
    Q_OBJECT

public:
    // The built-in schema "Standard".
    explicit HandGroupSchema(QObject* parent = nullptr);
    HandGroupSchema(QObject* parent, const HandGroupSchemaData& data);
    // Terminates the win evaluations still pending, so a replaced schema leaves no work running for nobody.
    ~HandGroupSchema() override;

    void setThreadPool(ThreadPool* pool);

    const std::string& getName() const { return name; }
    std::vector<HandStrengthGroup>& getGroups() { return groups; }
    const std::vector<HandStrengthGroup>& getGroups() const { return groups; }
    const std::vector<HandStrengthDetail>& getCustomSumDetails() const { return customSum.categories; }

    void evaluateHitsForOnePlayer(const std::string& range, const std::string& board, const std::string& dead,
                                  bool absolute);
    void evaluateHitsForTwoPlayers(const std::string& range1, const std::string& range2, const std::string& board,
                                   const std::string& dead, bool absolute);
    void startWinEvaluation(const std::string& range1, const std::string& range2, const std::string& board,
                            const std::string& dead);
    bool isWinEvaluationPending() const { return !pending.empty(); }

    void setCustomSum(const std::vector<HandStrengthKey>& keys);
    bool isInCustomSum(const HandStrengthKey& key) const;
    void addToCustomSum(const HandStrengthKey& key);
    void removeFromCustomSum(const HandStrengthKey& key);
    bool hasDescendantInCustomSum(HandStrengthGroup group, int index) const;
    bool areAllDescendantsInCustomSum(HandStrengthGroup group, int index) const;
    // The same for a group of this schema by its index, as the result tables address their rows.
    bool hasDescendantInCustomSum(int group, int index) const;
    bool areAllDescendantsInCustomSum(int group, int index) const;

    // The first group (by index) with a row of that key and the row's index; nothing when no group has one.
    std::optional<std::pair<int, int>> findEntry(const HandStrengthKey& key) const;
    const HandStrengthDetail* findDetail(const HandStrengthKey& key) const;
    void toggleChildren(int group, int index);

    static bool isCustomSumGroup(const HandStrengthGroup& group);
    // Without such a group (the user may delete it from a schema) the custom sum is kept but shown nowhere.
    bool hasCustomSumGroup() const;

signals:
    void WinEvaluationFinished();

private slots:
    void reactToFinishedWinEvaluation(const ThreadHandle& handle, const DetailWinEvaluations& detailWinEvaluations);

private:
    void terminatePending();
    bool allDescendantsInCustomSum(const HandStrengthGroup& group, int index) const;
    // The keys a tick on a row stands for: the leaves below every row of that key, or the key itself.
    std::set<HandStrengthKey> tickedKeys(const HandStrengthKey& key) const;

    std::map<ThreadHandle, std::size_t> pending;
    QPointer<ThreadPool> threadPool;
    std::string name;
    std::vector<HandStrengthGroup> groups;
    DetailHandEvaluations customSum;
};
