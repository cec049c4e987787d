#pragma once
// A list that selects the first entry beginning with the letters typed so far.
#include "ui/widgets/SelectionList.h"

#include <string>
#include <vector>

// The rule itself, over the list's texts: appends `letter` to `prefix` and returns the first
// row that begins with it (ASCII case folded); when none does, the prefix restarts as the letter
// alone; when that fails too, the prefix is emptied and -1 returned.
int typeAheadFind(const std::vector<std::string>& rows, std::string& prefix, char letter);

class CTypeAheadListBox : public SelectionList
{
    Q_OBJECT
  public:
    static constexpr std::size_t kMaxPrefix = 40;
    using SelectionList::SelectionList;
    const std::string& prefix() const { return m_prefix; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    std::string m_prefix;
};
