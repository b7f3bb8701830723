#pragma once
// One window with two tabs for the pen manager and the navigator: the main
// window docks both into it on demand. Its height follows the tab showing.
#include <QWidget>

class QTabWidget;

class TPenAndNaviTabForm : public QWidget {
    Q_OBJECT
public:
    explicit TPenAndNaviTabForm(QWidget* owner = nullptr);
    ~TPenAndNaviTabForm() override;

    QTabWidget* RzPageControl = nullptr;
    QWidget* TabSheet1 = nullptr;   // the pen manager's page
    QWidget* TabSheet2 = nullptr;   // the navigator's page

    // Lays a window into a page without its border; the page takes its caption.
    void Dock(QWidget* window, QWidget* sheet);
    // Brought to the front, as tall as the page showing.
    void FitHeight();
    void RzPageControlChange(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // As wide as the widest page, as tall as the page showing.
    void FitPage();
    void FormCreate();
    void FormShow();
    void ShowPageTitle();
};

// The tab window while the pen manager and the navigator are docked, else null.
extern TPenAndNaviTabForm* PenAndNaviTabForm;
