#pragma once
// The local congregation: chooses it, opens the role lists, the hospitality volunteers and its
// details. Stores only through the document; the settings file keeps the choice.
#include "ui/widgets/ControlIds.h"

#include <QDialog>

class CObDoc;
class Prompt;
class QPushButton;

// Control ids (each control's objectName).
namespace ctl::ourCong {
inline constexpr char kDialog[] = "147";
inline constexpr char kChoose[] = "5";
inline constexpr char kOutgoing[] = "1037";
inline constexpr char kChairman[] = "1035";
inline constexpr char kReader[] = "1036";
inline constexpr char kHospitality[] = "1038";
inline constexpr char kDetails[] = "6";
inline constexpr char kExport[] = "7";
} // namespace ctl::ourCong

class COurCongDlg : public QDialog
{
    Q_OBJECT
  public:
    COurCongDlg(CObDoc& doc, Prompt& prompt, QWidget* parent = nullptr);

  public slots:
    void chooseCongregation(); // 5
    void editOutgoing();       // 1037
    void editChairmen();       // 1035
    void editReaders();        // 1036
    void editHospitality();    // 1038
    void showDetails();        // 6
    void createExportFile();   // 7

  private:
    QPushButton* button(const char* id, const QString& caption = {});
    void editRole(int role);
    void refresh();

    CObDoc& m_doc;
    Prompt& m_prompt;
    QPushButton *m_choose, *m_outgoing, *m_chairman, *m_reader, *m_hospitality, *m_details, *m_export;
};
