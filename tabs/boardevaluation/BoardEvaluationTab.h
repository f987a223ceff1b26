#pragma once

#include "handstrength/HandGroupTickSchemaPool.h"
#include "handstrength/HandStrengthGroup.h"
#include "tabs/boardevaluation/BoardEvaluationGestures.h"

#include "Range/HandRange.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

class BoardHitEvaluationTable;
class HandRangeHover;
class HandGroupSchema;
class HandGroupSchemaPool;
class HandGroupSchemaSelection;
class HandGroupTickSchemaSelection;
class HandStrengthLabel;
class PointerLeaveWatch;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QMouseEvent;
class QScrollArea;
class ThreadPool;

// The common base of the board hits, two-player board hits and win evaluation tabs: it owns the tab's hand-group
// schema, keeps the inputs of its last refresh, rebuilds its result table after every evaluation (keeping the
// scroll position), and turns gestures on the table's labels into actions: folding rows, ticking them into the
// custom sum, hover popups with a row's hands and the context menu's slots.
class BoardEvaluationTab : public QWidget
{
    Q_OBJECT

public:
    explicit BoardEvaluationTab(QWidget* parent = nullptr);
    ~BoardEvaluationTab() override;

    // Called by the main window on every switch to the tab; handing the same objects again changes nothing.
    void setThreadPool(ThreadPool* pool);
    void setHandGroupSchemaPool(HandGroupSchemaPool* pool);
    void setHandGroupTickSchemaPool(HandGroupTickSchemaPool* pool);

    // Null in a tab that has none; the main window connects them to its forced refresh.
    QCheckBox* getAbsolutePercentagesCheckBox() const { return absolutePercentagesCheckBox; }
    QComboBox* getRangeSelector() const { return rangeSelector; }

    // Nothing happens when the four texts equal the last ones and alwaysRefresh is false.
    void DoRefresh(const std::string& range1, const std::string& range2, const std::string& board,
                   const std::string& dead, bool alwaysRefresh);

    HandGroupSchema* getSchema() const { return schema; }
    BoardHitEvaluationTable* getTable() const { return table; }

signals:
    void Player1RangeChange(Range::HandRange range);
    void Player2RangeChange(Range::HandRange range);
    void NewPlayer1Group(std::string name, Range::HandRange range);
    void NewPlayer2Group(std::string name, Range::HandRange range);

public slots:
    // Rebuilds nothing: the stored texts are equal to themselves.
    void DoRefresh();
    void handStrengthLabelClicked(HandStrengthLabel* clickedLabel, QMouseEvent* ev);
    void handStrengthLabelHovered(HandStrengthLabel* clickedLabel, QMouseEvent* ev);
    void handStrengthLabelHoverLost(HandStrengthLabel* clickedLabel, QEvent* ev);
    void reactToFinishedWinEvaluation();
    void onCopyRange1ToClipboardAction();
    void onUseRange1AsPlayer1RangeAction();
    void onUseRange1AsPlayer2RangeAction();
    void onUseRange1AsNewPlayer1GroupAction();
    void onUseRange1AsNewPlayer2GroupAction();
    void onCopyRange2ToClipboardAction();
    void onUseRange2AsPlayer1RangeAction();
    void onUseRange2AsPlayer2RangeAction();
    void onUseRange2AsNewPlayer2GroupAction();
    void onUseRange2AsNewPlayer1GroupAction();
    void reactToChangedSchema(HandGroupSchemaData schemaData);
    void reactToChangedTickSchema(HandGroupTickSchemaPool::HandGroupTickSchema schemaData);

private slots:
    // A custom sum picked while the schema has no group to show it in: says so.
    void reactToPickedCustomSum(int index);

protected:
    // A tab changed away from leaves no preview behind.
    void hideEvent(QHideEvent* event) override;
    virtual void evaluate(const std::string& range1, const std::string& range2, const std::string& board,
                          const std::string& dead, bool absolute) = 0;
    virtual BoardHitEvaluationTable* createTable(const HandGroupSchema& schema, const std::string& range1,
                                                 const std::string& range2, const std::string& board,
                                                 QWidget* parent) = 0;
    // Keeps a copy of the detail, so the menu's actions never read a schema that a rebuild replaced.
    virtual void setClickedLabel(const HandStrengthDetail* detail, QMouseEvent* ev);
    virtual bool usesBothRanges() const { return false; }

    // Building steps of the subclasses' constructors, appended to the top bar in the order called.
    void addRangeSelector();
    void addSchemaSelector();
    void addCustomSumSelector();
    void addAbsolutePercentagesCheckBox();
    void addTrailingSpacing();

    // The context menu at the event's global position: the items' texts, each enabled when its hand list of
    // the clicked detail holds hands.
    void showContextMenu(const std::vector<BoardEvaluationGestures::MenuItem>& items, QMouseEvent* ev);

    const std::optional<HandStrengthDetail>& getClickedDetail() const { return clickedDetail; }

    QComboBox* rangeSelector = nullptr;
    HandGroupSchema* schema = nullptr;

private:
    void frameScrollArea();
    void refresh(bool alwaysRefresh);
    void rebuildTable();
    void connectSchema();
    void toggleTick(const HandStrengthKey& key);
    // The custom-sum box's tool tip tells why a custom sum is not shown while the schema has no group for it.
    void explainCustomSumGroup();
    QString noCustomSumGroupText() const;
    void fillHoverRanges(const HandStrengthLabel* label);
    HandRangeHover* openPopup(Range::HandRange* range);
    void closePopups();
    QPoint popupPosition(const HandStrengthLabel* label, const QMouseEvent* ev) const;
    const std::vector<std::uint64_t>& clickedHands(int handList) const;
    Range::HandRange clickedRange(int handList) const;
    void copyToClipboard(int handList);
    void useAsRange(int handList, int player);
    void useAsNewGroup(int handList, int player);

    QWidget* topBar;
    QHBoxLayout* topLayout;
    HandGroupSchemaSelection* schemaSelector = nullptr;
    HandGroupTickSchemaSelection* customSumSelector = nullptr;
    QScrollArea* scrollArea;
    QPointer<BoardHitEvaluationTable> table;
    QCheckBox* absolutePercentagesCheckBox = nullptr;
    QPointer<HandRangeHover> hoverPopup1;
    QPointer<HandRangeHover> hoverPopup2;
    Range::HandRange hoverRange1;
    Range::HandRange hoverRange2;
    QPointer<HandStrengthLabel> hoveredLabel;
    PointerLeaveWatch* pointerWatch;
    ThreadPool* threadPool = nullptr;
    HandGroupSchemaPool* schemaPool = nullptr;
    HandGroupTickSchemaPool* tickSchemaPool = nullptr;
    std::optional<HandStrengthDetail> clickedDetail;
    std::string range1Text;
    std::string range2Text;
    std::string deadText;
    std::string boardText;
    int savedScrollValue = 0;
    // While an evaluation runs, finished win evaluations it reports at once wait for the rebuild that follows it.
    bool evaluating = false;
};
