#pragma once
// The talks the congregation wants to hear ("Diskou nou Bezwen"), each with its priority and the
// last time it was heard. Works on a copy of the wish record: OK stores it and writes
// wishlist.dat, "Anile" forgets every change. "Ajoute" edits the wanted set in the talk picker.
#include "platform/qt/Modal.h"
#include "store/ScheduleRecords.h"
#include "store/Settings.h"

#include <QDialog>

#include <cstdint>
#include <cstring>
#include <functional>

class CObDoc;
class Prompt;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class TabStopList;
struct TalkPickRequest;

namespace ctl::wishes {
inline constexpr char kDialog[] = "156";
inline constexpr char kList[] = "1070";
inline constexpr char kHigh[] = "1072";
inline constexpr char kMedium[] = "1073";
inline constexpr char kLow[] = "1074";
inline constexpr char kAdd[] = "4";
inline constexpr char kRemove[] = "3";
inline constexpr char kPrint[] = "5";
inline constexpr char kTitle[] = "244";
} // namespace ctl::wishes

// Runs the talk picker in its multiple-choice mode on `request`; on OK copies the edited set into
// `set` and returns true.
using TalkSetPicker = std::function<bool(CObDoc& doc, Prompt& prompt, const TalkPickRequest& request,
                                         std::uint8_t (&set)[32], QWidget* parent)>;

// The picker of any dialog type built as Dlg(doc, prompt, request, parent) that offers talkSet().
template <class Dlg>
bool runTalkSetPicker(CObDoc& doc, Prompt& prompt, const TalkPickRequest& request, std::uint8_t (&set)[32],
                      QWidget* parent);

// Asks for the printer (the print dialog, with its PDF output); false when cancelled.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

class CWishListDlg : public QDialog
{
    Q_OBJECT
  public:
    CWishListDlg(CObDoc& doc, Prompt& prompt, QWidget* parent = nullptr);

    void setTalkPicker(TalkSetPicker picker) { m_pickTalks = std::move(picker); }
    void setPrinterChooser(PrinterChooser chooser) { m_choosePrinter = std::move(chooser); }
    void setReportFonts(const ReportFonts& fonts) { m_fonts = fonts; }

    const WishRecord& wishes() const { return m_wish; }
    int selectedTalk() const { return m_talk; }

  public slots:
    void selectLine(int row);
    void setPriority(int priority); // the radio buttons: wish::kHigh, kMedium, kLow
    void removeTalk();              // "Efase"
    void addTalks();                // "Ajoute"
    void print();                   // "Enprime"
    void ok();

  private:
    void fill();
    void showSelected();

    CObDoc& m_doc;
    Prompt& m_prompt;
    WishRecord m_wish{};
    int m_talk = 0; // the talk of the selected line, 0 = none
    TalkSetPicker m_pickTalks;
    PrinterChooser m_choosePrinter;
    ReportFonts m_fonts;

    TabStopList* m_list;
    QLabel* m_title;
    QRadioButton *m_high, *m_medium, *m_low;
    QPushButton *m_add, *m_remove, *m_print, *m_ok, *m_cancel;
};

template <class Dlg>
bool runTalkSetPicker(CObDoc& doc, Prompt& prompt, const TalkPickRequest& request, std::uint8_t (&set)[32],
                      QWidget* parent)
{
    Dlg dialog(doc, prompt, request, parent);
    if (runModal(dialog) != QDialog::Accepted)
        return false;
    std::memcpy(set, dialog.talkSet(), sizeof set);
    return true;
}
