#pragma once
// A label of rich text whose links the keyboard reaches as it reaches buttons: Tab into it lands
// on its first link (Shift+Tab on its last), Tab walks the links and then leaves, Enter follows
// the link that has the focus, as a click does. It sends linkActivated with the link's href.
#include <QLabel>

class LinkLabel : public QLabel
{
    Q_OBJECT
  public:
    explicit LinkLabel(QWidget* parent = nullptr);
    // Replaces the text. `landing` (0-based, in text order) is the link that takes the focus when
    // it comes from elsewhere than Tab, Shift+Tab or the mouse, and at once when the focus is
    // inside.
    void setLinks(const QString& html, int landing = 0);

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    void focusLink(int index);

    int m_landing = 0;
};
