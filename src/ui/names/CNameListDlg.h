#pragma once
// The circuits or the hospitality volunteers: edits the list, or chooses one entry.
// Stores only through the document, which writes the file and shows any failure.
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/ListEditPanel.h"

#include <QDialog>

#include <optional>

class CObDoc;
class Prompt;

// Control ids (each control's objectName).
namespace ctl::nameList {
inline constexpr char kDialog[] = "144";
inline constexpr char kList[] = "1024";
inline constexpr char kName[] = "244";
inline constexpr char kAdd[] = "1026";
} // namespace ctl::nameList

class CNameListDlg : public QDialog
{
    Q_OBJECT
  public:
    enum Mode
    {
        Circuits = 0,
        Volunteers = 1
    };
    enum class Use
    {
        Edit,  // the list and its editing only
        Choose // OK returns the chosen entry
    };
    // In choose mode `preselect` is the table index of the entry selected at opening, if any.
    CNameListDlg(CObDoc& doc, Prompt& prompt, Mode mode, Use use = Use::Edit,
                 std::optional<int> preselect = {}, QWidget* parent = nullptr);
    // After OK in choose mode: the chosen id, 0 for none.
    int chosenId() const;

    bool editing() const { return m_editing; }
    bool adding() const { return m_adding; }

  public slots:
    void selectLine(int row);
    void addEntry(); // the add button
    void ok();       // OK

  private:
    bool choosing() const { return m_use == Use::Choose; }
    int count() const;
    std::string storedName(int index) const;
    int idAt(int index) const;
    std::optional<int> indexOfId(int id) const;
    void refill();
    void startEditing(const std::string& name);
    void stopEditing();
    bool storeEdit();

    CObDoc& m_doc;
    Prompt& m_prompt;
    Mode m_mode;
    Use m_use;
    std::optional<int> m_preselect;
    int m_chosenId = 0;
    int m_position = -1;
    bool m_adding = false;
    bool m_editing = false;
    ListEditPanel m_panel;
};
