#pragma once
// The talk categories ("Ribrik"): adds, renames and deletes them. A category deleted here leaves
// every talk that carried it. Stores only through the document, which sorts the table, writes
// topic.dat and shows any failure. The keys browse the list without editing: a click, a double
// click or Enter edits the chosen category.
#include "ui/widgets/ListEditPanel.h"

#include <QDialog>

class CObDoc;
class Prompt;

namespace ctl::topics {
inline constexpr char kDialog[] = "146";
inline constexpr char kList[] = "167";
inline constexpr char kName[] = "166";
inline constexpr char kAdd[] = "1026";
} // namespace ctl::topics

class CTopicListDlg : public QDialog
{
    Q_OBJECT
  public:
    CTopicListDlg(CObDoc& doc, Prompt& prompt, QWidget* parent = nullptr);

    bool editing() const { return m_editing; }
    bool adding() const { return m_adding; }

  public slots:
    void selectLine(int row); // another category chosen: the one being edited is left as it was
    void editSelected();      // a click, a double click or Enter on a category
    void addTopic();          // button 1026
    void ok();                // button 1

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refill();
    void startEditing(const QString& name);
    void stopEditing();

    CObDoc& m_doc;
    Prompt& m_prompt;
    int m_position = -1;
    bool m_adding = false;
    bool m_editing = false;
    ListEditPanel m_panel;
};
