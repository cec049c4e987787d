#pragma once
// The local talks page: for each of the 26 weeks the talk, the visiting speaker and his
// congregation, chosen through the three pickers, and the marks "Mande", "Konfime" and "Rapèl"
// ticked by clicking their boxes or by Ctrl+M, Ctrl+K and Ctrl+R on the selected week. It exchanges the
// visits of two weeks and clears a week. Every change goes into the document's week table at once; the
// sheet's OK writes it.
#include "rules/LocalTalkRules.h"
#include "store/ScheduleRecords.h"
#include "ui/schedule/SchedulePage.h"

#include <optional>

class CClickListBox;
class QLabel;
class QPushButton;

namespace ctl::localTalks {
inline constexpr char kWeeks[] = "1075";
inline constexpr char kDate[] = "1091";
inline constexpr char kTalk[] = "1090";
inline constexpr char kChooseTalk[] = "1077";
inline constexpr char kChooseSpeaker[] = "1078";
inline constexpr char kCongOrExchange[] = "1079";
inline constexpr char kClearOrCancel[] = "1092";
inline constexpr char kContact[] = "1109";
inline constexpr char kAvailability[] = "4";
inline constexpr char kSpeakerHistory[] = "3";
inline constexpr char kTalkHistory[] = "5";
inline constexpr char kStarLegend[] = "1127";
inline constexpr char kConflict[] = "1148";
inline constexpr char kExchangePrompt[] = "1165";
inline constexpr char kMarkKeys[] = "markKeys"; // the keys of the three marks
} // namespace ctl::localTalks

class CTabPage : public SchedulePage
{
    Q_OBJECT
  public:
    CTabPage(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent = nullptr);

    void rebuild(bool fromBroadcast) override;
    QWidget* firstControl() const override;
    CClickListBox* list() const { return m_list; }
    int rebuildCount() const { return m_rebuilds; }
    // The week an exchange started from, nullopt when none is under way.
    std::optional<int> exchangeSource() const { return m_exchangeSource; }

  public slots:
    void markClicked(int row, int column); // a release over list 1075
    void toggleMark(TalkMark mark);        // its key, on the selected week
    void chooseTalk();                     // 1077
    void chooseSpeaker();                  // 1078
    void chooseCongregationOrExchange();   // 1079
    void clearOrCancelExchange();          // 1092
    void showContact();                    // 1109
    void showAvailability();               // 4
    void showSpeakerHistory();             // 3
    void showTalkHistory();                // 5

  protected:
    void rowSelected() override;

  private:
    void buildControls();
    // The keys of the three marks and the line under the list that names them.
    QLabel* buildMarkKeys();
    void updateControls();
    void changed(); // rebuild after an edit and give the list the focus
    void pickerClosed(bool accepted);
    const HistoryRecord& week() const;

    CClickListBox* m_list;
    QLabel* m_date = nullptr;
    QLabel* m_talk = nullptr;
    QLabel* m_starLegend = nullptr;
    QLabel* m_conflict = nullptr;
    QLabel* m_exchangePrompt = nullptr;
    QPushButton* m_chooseTalk = nullptr;
    QPushButton* m_chooseSpeaker = nullptr;
    QPushButton* m_congOrExchange = nullptr;
    QPushButton* m_clearOrCancel = nullptr;
    QPushButton* m_contact = nullptr;
    QPushButton* m_availability = nullptr;
    QPushButton* m_speakerHistory = nullptr;
    QPushButton* m_talkHistory = nullptr;
    std::optional<int> m_exchangeSource;
    int m_rebuilds = 0;
};
