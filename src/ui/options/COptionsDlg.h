#pragma once
// The program-wide preferences: which duties are scheduled, the date format, the meeting-time
// changeover and the look of the printed schedule. Works on a copy of the options; the caller
// takes them over on OK and writes the settings file.
#include "store/Settings.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

#include <string>

class CNumberListBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Control ids (each control's objectName).
namespace ctl::options {
inline constexpr char kDialog[] = "123";
inline constexpr char kOtherDateFormat[] = "249";
inline constexpr char kHospitality[] = "260";
inline constexpr char kReaders[] = "259";
inline constexpr char kCalendarYear[] = "1175";
inline constexpr char kServiceYear[] = "1176";
inline constexpr char kShowReader[] = "254";
inline constexpr char kNoTalkNumbers[] = "257";
inline constexpr char kNoOutgoing[] = "263";
inline constexpr char kTitle[] = "272";
inline constexpr char kBarStyle[] = "1039";
inline constexpr char kBarColour[] = "1040";
inline constexpr char kTopMargin[] = "255";
inline constexpr char kLeftMargin[] = "258";
inline constexpr char kPrintDate[] = "261";
inline constexpr char kAutoCap[] = "262";
} // namespace ctl::options

class COptionsDlg : public QDialog
{
    Q_OBJECT
  public:
    COptionsDlg(const GeneralSettings& options, const std::string& languageCode, QWidget* parent = nullptr);

    // The options as the controls hold them (what OK takes over).
    GeneralSettings options() const;

  private:
    QCheckBox* check(const char* id, const char* caption);
    void showBarStyle();
    void nextBarStyle();
    void chooseBarColour();

    GeneralSettings m_options;
    int m_barStyle;
    int m_barColour;
    QCheckBox *m_otherDateFormat, *m_hospitality, *m_readers, *m_showReader, *m_noTalkNumbers, *m_noOutgoing,
        *m_printDate, *m_autoCap;
    QRadioButton *m_calendarYear, *m_serviceYear;
    QLineEdit* m_title;
    QPushButton *m_barButton, *m_colourButton;
    CNumberListBox *m_topMargin, *m_leftMargin;
};
