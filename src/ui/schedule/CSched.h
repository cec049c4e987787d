#pragma once
// The outgoing speakers page: the local brothers sent out each week, up to six a week, each with
// the congregation he visits and his talk. It adds, replaces and removes them, chooses a slot's
// talk (which may change his prepared talks) and congregation, and exchanges slots between two
// weeks. Every change goes into the document's week table at once; the sheet's OK writes it.
#include "rules/OutgoingRules.h"
#include "ui/schedule/SchedulePage.h"

#include <optional>

class CClickListBox;
class QLabel;
class QPushButton;
class SelectionList;

namespace ctl::outgoing {
inline constexpr char kWeeks[] = "1075";
inline constexpr char kSlots[] = "1028";
inline constexpr char kAdd[] = "1045";
inline constexpr char kReplace[] = "1046";
inline constexpr char kRemove[] = "1047";
inline constexpr char kTalk[] = "1043";
inline constexpr char kCongregation[] = "1044";
inline constexpr char kDate[] = "1091";
inline constexpr char kAvailability[] = "4";
inline constexpr char kSpeakerHistory[] = "3";
inline constexpr char kStarLegend[] = "1127";
inline constexpr char kConflict[] = "1148";
inline constexpr char kContact[] = "1109";
inline constexpr char kExchangePrompt[] = "1165";
inline constexpr char kExchange[] = "1110";
inline constexpr char kPerform[] = "1111";
} // namespace ctl::outgoing

class CSched : public SchedulePage
{
    Q_OBJECT
  public:
    CSched(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent = nullptr);

    void rebuild(bool fromBroadcast) override;
    QWidget* firstControl() const override;
    CClickListBox* list() const { return m_list; }
    SelectionList* slotList() const { return m_slots; }
    int selectedEntry() const { return m_entry; }
    int rebuildCount() const { return m_rebuilds; }
    // The slot an exchange started from, nullopt when none is under way.
    std::optional<SlotRef> exchangeSource() const { return m_exchangeFrom; }

  public slots:
    void slotSelected(int row);   // list 1028
    void addSpeaker();            // 1045
    void replaceSpeaker();        // 1046
    void removeSlot();            // 1047
    void chooseTalk();            // 1043
    void chooseCongregation();    // 1044
    void showAvailability();      // 4
    void showSpeakerHistory();    // 3
    void showContact();           // 1109
    void startOrCancelExchange(); // 1110
    void performExchange();       // 1111

  protected:
    void rowSelected() override;

  private:
    void buildControls();
    void fillWeekList();
    // The slot list of the selected week and every control; true when the week was packed.
    bool showWeek();
    void updateControls();
    void changed();      // rebuild after an edit and give the week list the focus
    int chooseBrother(); // brother id from the brothers list, 0 when none was chosen
    // Speaker and congregation of the selected slot (0 when none).
    int slotSpeaker() const;
    int slotCong() const;

    CClickListBox* m_list;
    SelectionList* m_slots = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_starLegend = nullptr;
    QLabel* m_conflict = nullptr;
    QLabel* m_exchangePrompt = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_replace = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_talk = nullptr;
    QPushButton* m_congregation = nullptr;
    QPushButton* m_availability = nullptr;
    QPushButton* m_speakerHistory = nullptr;
    QPushButton* m_contact = nullptr;
    QPushButton* m_exchangeButton = nullptr;
    QPushButton* m_perform = nullptr;
    int m_entry = 0;
    std::optional<SlotRef> m_exchangeFrom;
    int m_rebuilds = 0;
};
