#pragma once
// Chooses a congregation (or all of them), filtered by circuit: for reports and for the exchange
// file. Changes nothing; the caller acts on the choice after Accepted.
#include "rules/CongChooserRules.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

class CObDoc;
class QComboBox;
class SelectionList;

// Control ids (each control's objectName).
namespace ctl::congChooser {
inline constexpr char kDialog[] = "181";
inline constexpr char kList[] = "1136";
inline constexpr char kCircuits[] = "1144";
} // namespace ctl::congChooser

class CCongChooserDlg : public QDialog
{
    Q_OBJECT
  public:
    CCongChooserDlg(CObDoc& doc, CongChooserMode mode, QWidget* parent = nullptr);

    // After Accepted: the chosen congregation's id (0 for all) and the circuit filter in force.
    int chosenId() const { return m_chosenId; }
    int circuitFilter() const { return m_chooser.circuitFilter(); }

  public slots:
    void chooseCircuit(int entry); // box 1144
    void ok();

  private:
    void fill();

    CongChooser m_chooser;
    int m_chosenId = 0;
    QComboBox* m_circuits;
    SelectionList* m_list;
};
