#pragma once
// The import of a congregation exchange file: shows what the import will do, lets the user correct
// the congregation's name, choose its circuit and pick the brothers. Thin over CongImport, which
// decides and stores; refused writes are shown by the document.
#include "exchange/CongImport.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

class CObDoc;
class Prompt;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SelectionList;

// Control ids (each control's objectName).
namespace ctl::import {
inline constexpr char kDialog[] = "182";
inline constexpr char kName[] = "244";
inline constexpr char kCircuit[] = "1144";
inline constexpr char kCongState[] = "1143";
inline constexpr char kCircuitMissing[] = "1145";
inline constexpr char kList[] = "1137";
inline constexpr char kChosen[] = "1138";
inline constexpr char kExisting[] = "1139";
inline constexpr char kAdded[] = "1140";
inline constexpr char kClickOk[] = "1141";
inline constexpr char kDetachGroup[] = "1150";
inline constexpr char kDetachText[] = "1149";
inline constexpr char kDetachList[] = "1037";
inline constexpr char kLeftOut[] = "leftOut"; // one line per chosen line that is left out
} // namespace ctl::import

class CImportDlg : public QDialog
{
    Q_OBJECT
  public:
    // `path` names the file in the caption; `file` holds what was read from it.
    CImportDlg(CObDoc& doc, Prompt& prompt, const QString& path, ExchangeFile file,
               QWidget* parent = nullptr);

    bool editingName() const { return m_editing; }
    const CongImport& plan() const { return m_plan; }

  public slots:
    void ok();
    void chooseCircuit();
    void nameEdited(const QString& text);
    void selectionChanged();

  private:
    void buildControls();
    std::vector<bool> selection() const;
    void refreshTexts();

    CObDoc& m_doc;
    Prompt& m_prompt;
    CongImport m_plan;
    bool m_editing = false;

    QLineEdit* m_name;
    QPushButton *m_circuit, *m_ok;
    QLabel *m_congState, *m_circuitMissing, *m_chosen, *m_existing, *m_added, *m_clickOk, *m_detachText;
    SelectionList* m_list;
    QGroupBox* m_detachGroup;
    QComboBox* m_detachList;
    QListWidget* m_leftOut;
};
