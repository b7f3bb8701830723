#include "WindowCheckRules.h"

#include "foundation/ShapeControls.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QFocusFrame>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRubberBand>
#include <QScrollBar>
#include <QTest>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <utility>

namespace windowcheck {

namespace {

constexpr std::array<std::pair<TRule, const char*>, 15> kRuleNames{{
    {TRule::Opens, "opens"},
    {TRule::Screen, "screen"},
    {TRule::Frame, "frame"},
    {TRule::Inside, "inside"},
    {TRule::Overlap, "overlap"},
    {TRule::Text, "text"},
    {TRule::Esc, "esc"},
    {TRule::Enter, "enter"},
    {TRule::Tab, "tab"},
    {TRule::Spelling, "spelling"},
    {TRule::Cover, "cover"},
    {TRule::Over, "over"},
    {TRule::Meaning, "meaning"},
    {TRule::Title, "title"},
    {TRule::Choice, "choice"},
}};

QString Box(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString Cut(int need, int has) { return QStringLiteral("needs %1 px, has %2").arg(need).arg(has); }

// "\"Delete point\" needs 83 px, has 61"
QString Quoted(const QString& text, const QString& fault) {
    return fault.isEmpty() ? fault : QStringLiteral("\"%1\" ").arg(text) + fault;
}

// Text that the program shortened with an ellipsis is cut, whatever its width.
bool Elided(const QString& text) { return text.contains(QChar(0x2026)); }

// The widest line of a plain text.
int TextWidth(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

int IconRoom(const QIcon& icon, const QSize& size, const QString& text) {
    return icon.isNull() || text.isEmpty() ? 0 : size.width() + 4;
}

QString CutLabel(const QLabel& label) {
    const QString text = label.text();
    if (text.isEmpty() || !label.pixmap().isNull())
        return QString();
    if (Elided(text))
        return QStringLiteral("shows an elided text");
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const QFontMetrics fm(label.font());
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(label.font());
        doc.setHtml(text);
        if (label.wordWrap()) {
            doc.setTextWidth(room.width());
            const int need = int(doc.size().height() + 0.5);
            return need > room.height() ? QStringLiteral("rows need %1 px, has %2").arg(need).arg(room.height()) : QString();
        }
        const int need = int(doc.idealWidth() + 0.5);
        return need > room.width() ? Cut(need, room.width()) : QString();
    }
    const QString shown = label.buddy() ? ShownCaption(text) : text;
    if (label.wordWrap()) {
        const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, shown);
        if (need.height() > room.height())
            return QStringLiteral("rows need %1 px, has %2").arg(need.height()).arg(room.height());
        // A single word longer than the row is cut however it wraps.
        return need.width() > room.width() ? Cut(need.width(), room.width()) : QString();
    }
    int indent = label.indent();
    if (indent < 0)
        indent = label.frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int need = TextWidth(fm, shown) + indent;
    if (need > room.width())
        return Cut(need, room.width());
    const int rows = int(shown.count(QLatin1Char('\n'))) + 1;
    const int high = fm.height() + (rows - 1) * fm.lineSpacing();
    return high > room.height() + 1 ? QStringLiteral("%1 px high, has %2").arg(high).arg(room.height()) : QString();
}

QString CutButton(const QAbstractButton& button) {
    const QString text = ShownCaption(button.text());
    if (text.isEmpty())
        return QString();
    if (Elided(text))
        return QStringLiteral("shows an elided text");
    const QFontMetrics fm(button.font());
    const int need = TextWidth(fm, text) + IconRoom(button.icon(), button.iconSize(), text);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    int has = 0;
    if (qobject_cast<const QCheckBox*>(&button))
        has = button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button).width();
    else if (qobject_cast<const QRadioButton*>(&button))
        has = button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button).width();
    else if (auto* tool = qobject_cast<const QToolButton*>(&button)) {
        // A tool button with a picture shows its text only when its style says so.
        if (!tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return QString();
        const int frame = tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
        has = tool->width() - 2 * frame;
        if (tool->popupMode() == QToolButton::MenuButtonPopup)
            has -= tool->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, tool);
        if (tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            has += IconRoom(button.icon(), button.iconSize(), text);
    } else
        has = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    if (need > has)
        return Cut(need, has);
    const int high = fm.height();
    return high > button.height() ? QStringLiteral("%1 px high, has %2").arg(high).arg(button.height()) : QString();
}

QString CutGroupTitle(const QGroupBox& box) {
    const QString title = ShownCaption(box.title());
    if (title.isEmpty())
        return QString();
    const QFontMetrics fm(box.font());
    int need = fm.horizontalAdvance(title + QLatin1Char(' '));
    if (box.isCheckable())
        need += box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box) +
                box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &box);
    return need > box.width() ? Cut(need, box.width()) : QString();
}

QString CutTab(const QTabBar& bar) {
    const QFontMetrics fm(bar.font());
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        const QString text = ShownCaption(bar.tabText(i));
        if (text.isEmpty() || !bar.isTabVisible(i))
            continue;
        const int need = fm.horizontalAdvance(text) + space + IconRoom(bar.tabIcon(i), bar.iconSize(), text);
        const bool vertical = bar.shape() == QTabBar::RoundedWest || bar.shape() == QTabBar::RoundedEast ||
                              bar.shape() == QTabBar::TriangularWest || bar.shape() == QTabBar::TriangularEast;
        const int has = vertical ? bar.tabRect(i).height() : bar.tabRect(i).width();
        if (need > has)
            return QStringLiteral("tab \"%1\": ").arg(text) + Cut(need, has);
    }
    return QString();
}

// A line edit's text wider than the room its frame leaves for it.
QString CutLineEdit(const QLineEdit& edit) {
    const QString text = edit.echoMode() == QLineEdit::Normal ? edit.text() : QString();
    // A folder's or file's whole path is as long as the folders above it make
    // it: the field scrolls through it, as every path field does.
    if (text.isEmpty() || QDir::isAbsolutePath(text))
        return QString();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    room = room.marginsRemoved(margins);
    // The line edit's own margin on each side of the text (QLineEditPrivate::horizontalMargin).
    const int need = QFontMetrics(edit.font()).horizontalAdvance(text) + 2 * 2;
    return need > room.width() ? Cut(need, room.width()) : QString();
}

// A colour box's painted texts (a colour number over its count) need more room than the box has.
QString CutShape(const TKShape& shape) {
    const QSize need = shape.minimumSizeHint();
    if (!need.isValid() || (need.width() <= shape.width() && need.height() <= shape.height()))
        return QString();
    return QStringLiteral("needs %1x%2 px, has %3x%4").arg(need.width()).arg(need.height()).arg(shape.width()).arg(shape.height());
}

// The first cell of an item view in view whose text its delegate would draw cut: the cell narrower or lower than the
// delegate asks for.
QString CutCell(const QAbstractItemView& view, const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return QString();
    QRect cell = view.visualRect(index);
    // A hidden column has no cell; a row indented past its column's right edge has a cell of no width, its text cut whole.
    if (cell.isNull() || cell.height() <= 0 || cell.bottom() < 0 || cell.top() >= view.viewport()->height())
        return QString();
    if (cell.width() <= 0)
        cell.setWidth(0);
    else if (!cell.intersects(view.viewport()->rect()))
        return QString();
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.font = view.font();
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(16, 16);
    option.rect = cell;
    option.features = QStyleOptionViewItem::HasDisplay;
    const QSize need = view.itemDelegateForIndex(index)->sizeHint(option, index);
    if (need.width() > cell.width())
        return QStringLiteral("cell \"%1\": ").arg(text) + Cut(need.width(), cell.width());
    const int rows = int(text.count(QLatin1Char('\n'))) + 1;
    const int high = rows * QFontMetrics(option.font).height();
    return high > cell.height() + 1 ? QStringLiteral("cell \"%1\": %2 px high, has %3").arg(text).arg(high).arg(cell.height())
                                    : QString();
}

// A tree scrolled across shows the rows of its upper folders blank, or their names cut at the left:
// they are cut as any other. The fault names the first such row in view and how many there are.
QString ScrolledOutOfSight(const QTreeView& tree) {
    const int bottom = tree.viewport()->height();
    int count = 0;
    QString first;
    for (QModelIndex at = tree.indexAt(QPoint(1, 1)); at.isValid() && tree.visualRect(at).top() < bottom; at = tree.indexBelow(at)) {
        const QString text = at.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || tree.visualRect(at).left() >= 0) continue;
        if (count++ == 0) first = text;
    }
    return count == 0 ? QString()
                      : QStringLiteral("cell \"%1\": scrolled out of sight at the left, %2 rows so").arg(first).arg(count);
}

// The cells a view shows now: a tree's expanded rows from the top of its view down, a table's or list's rows.
QString CutItems(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    // A header names the view's columns, not cells of its own; thumbnails wrap their names under the picture.
    auto* list = qobject_cast<const QListView*>(&view);
    if (!model || qobject_cast<const QHeaderView*>(&view) || (list && list->viewMode() == QListView::IconMode))
        return QString();
    const int bottom = view.viewport()->height();
    const auto row = [&](const QModelIndex& first) {
        for (int column = 0; column < model->columnCount(first.parent()); ++column) {
            const QString cut = CutCell(view, first.siblingAtColumn(column));
            if (!cut.isEmpty()) return cut;
        }
        return QString();
    };
    if (auto* tree = qobject_cast<const QTreeView*>(&view)) {
        for (QModelIndex at = tree->indexAt(QPoint(1, 1)); at.isValid() && tree->visualRect(at).top() < bottom;
             at = tree->indexBelow(at)) {
            const QString cut = row(at);
            if (!cut.isEmpty()) return cut;
        }
        return ScrolledOutOfSight(*tree);
    }
    const QModelIndex root = view.rootIndex();
    for (int r = 0; r < std::min(model->rowCount(root), 4096); ++r) {
        const QModelIndex first = model->index(r, 0, root);
        if (view.visualRect(first).top() >= bottom) break;
        const QString cut = row(first);
        if (!cut.isEmpty()) return cut;
    }
    return QString();
}

// The folders a folder view shows now: its root, the folders its rows in view lie in, and the rows it has opened.
QStringList FoldersInView(const QAbstractItemView& view, const QFileSystemModel& model) {
    QStringList folders{model.filePath(view.rootIndex())};
    if (auto* tree = qobject_cast<const QTreeView*>(&view))
        for (QModelIndex at = tree->indexAt(QPoint(1, 1)); at.isValid() && tree->visualRect(at).top() < view.viewport()->height();
             at = tree->indexBelow(at)) {
            folders << model.filePath(at.parent());
            if (tree->isExpanded(at)) folders << model.filePath(at);
        }
    folders.removeDuplicates();
    return folders;
}

// The folder's listing has come in: asked for, and as many rows as the folder holds entries the model shows.
bool FolderIn(const QFileSystemModel& model, const QString& path) {
    const QModelIndex folder = path.isEmpty() ? QModelIndex() : model.index(path);
    if (model.canFetchMore(folder)) return false;
    if (path.isEmpty()) return model.rowCount(folder) > 0;
    QDir dir(path);
    dir.setFilter(model.filter());
    if (!model.nameFilterDisables()) dir.setNameFilters(model.nameFilters());
    return model.rowCount(folder) >= int(dir.count());
}

// Children of a scrolled viewport may lie beyond it: the area scrolls to them.
bool Scrolls(const QWidget* parent) {
    auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    return area && area->viewport() == parent;
}

// Windows inside a workspace overlap as the user arranges them.
bool Arranged(const QWidget* parent) { return Scrolls(parent) && qobject_cast<const QMdiArea*>(parent->parentWidget()); }

// Marks drawn over other controls on purpose: rubber bands, focus frames, the
// grip in a window's corner; and stand-ins of a pixel that show nothing.
bool Overlay(const QWidget* w) {
    return qobject_cast<const QRubberBand*>(w) || qobject_cast<const QFocusFrame*>(w) ||
           qobject_cast<const QSizeGrip*>(w) || (w->width() <= 1 && w->height() <= 1);
}

std::vector<QWidget*> ShownChildren(const QWidget* parent) {
    std::vector<QWidget*> shown;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden() && !w->size().isEmpty() && !Overlay(w))
            shown.push_back(w);
    }
    return shown;
}

// A radio button in no group counts every radio button below its parent as
// one of its set, those inside other panels too: a click on the chosen one
// then unchooses it when one of theirs is chosen, leaving its set without a
// choice. The first such stranger it would take, if any.
const QRadioButton* StrangerInSet(const QRadioButton& button) {
    if (!button.autoExclusive() || button.group() || !button.parentWidget())
        return nullptr;
    for (const QRadioButton* other : button.parentWidget()->findChildren<QRadioButton*>())
        if (other->autoExclusive() && !other->group() && other->parentWidget() != button.parentWidget())
            return other;
    return nullptr;
}

void Walk(QWidget* parent, const QWidget* window, std::vector<TFault>& faults) {
    const std::vector<QWidget*> shown = ShownChildren(parent);
    for (QWidget* child : shown) {
        const QString path = ControlPath(child, window);
        if (auto* radio = qobject_cast<QRadioButton*>(child))
            if (const QRadioButton* stranger = StrangerInSet(*radio))
                faults.push_back({TRule::Choice, path, QStringLiteral("chooses among %1 too").arg(ControlPath(stranger, window))});
        if (!Scrolls(parent) && !parent->rect().contains(child->geometry()))
            faults.push_back({TRule::Inside, path, QStringLiteral("at %1 in %2x%3").arg(Box(child->geometry())).arg(parent->width()).arg(parent->height())});
        if (auto* bar = qobject_cast<QTabBar*>(child))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && !bar->rect().contains(bar->tabRect(i)))
                    faults.push_back({TRule::Inside, path, QStringLiteral("tab \"%1\" out of view").arg(ShownCaption(bar->tabText(i)))});
        const QString cut = CutCaption(child);
        if (!cut.isEmpty())
            faults.push_back({TRule::Text, path, cut});
    }
    if (!Arranged(parent))
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const QRect both = shown[i]->geometry() & shown[j]->geometry();
                if (!both.isEmpty())
                    faults.push_back({TRule::Overlap, ControlPath(shown[j], window),
                                      QStringLiteral("covers %1 over %2").arg(ControlPath(shown[i], window), Box(both))});
            }
    for (QWidget* child : shown)
        Walk(child, window, faults);
}

} // namespace

QString RuleName(TRule rule) {
    for (const auto& [r, name] : kRuleNames)
        if (r == rule)
            return QLatin1String(name);
    return QString();
}

bool RuleFromName(const QString& name, TRule& rule) {
    for (const auto& [r, text] : kRuleNames)
        if (name == QLatin1String(text)) {
            rule = r;
            return true;
        }
    return false;
}

QString ControlPath(const QWidget* control, const QWidget* window) {
    QStringList names;
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        names.prepend(w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
        if (w == window)
            break;
    }
    return names.join(QLatin1Char('/'));
}

QString ShownCaption(const QString& text) {
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

QString CutCaption(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return Quoted(label->text(), CutLabel(*label));
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return Quoted(ShownCaption(button->text()), CutButton(*button));
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return Quoted(ShownCaption(box->title()), CutGroupTitle(*box));
    if (auto* bar = qobject_cast<const QTabBar*>(control))
        return CutTab(*bar);
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return Quoted(edit->text(), CutLineEdit(*edit));
    if (auto* view = qobject_cast<const QAbstractItemView*>(control))
        return CutItems(*view);
    if (auto* shape = qobject_cast<const TKShape*>(control)) {
        const QStringList texts = QStringList{shape->Text(), shape->Text1()}.filter(QRegularExpression(QStringLiteral(".")));
        return Quoted(texts.join(QLatin1Char('/')), CutShape(*shape));
    }
    return QString();
}

void WaitForFolders(QWidget* window, int ms) {
    // Done when every folder in view has come in and a turn of the event loop
    // changes neither the folders in view nor where the views stand.
    QString before;
    // Past the time the views are measured as they stand.
    (void)QTest::qWaitFor([&] {
        bool in = true;
        QString now;
        for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
            auto* model = qobject_cast<const QFileSystemModel*>(view->model());
            if (!model || !view->isVisible()) continue;
            const QStringList folders = FoldersInView(*view, *model);
            for (const QString& folder : folders) in = in && FolderIn(*model, folder);
            now += folders.join(QLatin1Char('|')) + QStringLiteral(" %1 %2 %3;")
                       .arg(view->horizontalScrollBar()->value()).arg(view->verticalScrollBar()->value())
                       .arg(view->sizeHintForColumn(0));
        }
        const bool steady = in && now == before;
        before = now;
        return steady;
    }, ms);
}

void CheckScreen(QWidget* window, std::vector<TFault>& faults) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen->availableGeometry();
    QRect at = window->frameGeometry();
    if (!window->isWindow()) {
        at = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
        faults.push_back({TRule::Frame, ControlPath(window, window),
                          QStringLiteral("drawn inside %1").arg(ControlPath(window->window(), window->window()))});
    }
    if (!room.contains(at))
        faults.push_back({TRule::Screen, ControlPath(window, window),
                          QStringLiteral("at %1 on a screen of %2x%3").arg(Box(at)).arg(room.width()).arg(room.height())});
}

void CheckControls(QWidget* window, std::vector<TFault>& faults) { Walk(window, window, faults); }

void CheckTabOrder(QWidget* window, std::vector<TFault>& faults) {
    // The controls Tab reaches, in the order it reaches them.
    std::vector<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (std::find(chain.begin(), chain.end(), w) != chain.end())
            break;
        chain.push_back(w);
    }
    const auto box = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    for (std::size_t k = 1; k < chain.size(); ++k) {
        const QRect from = box(chain[k - 1]), to = box(chain[k]);
        if (to.bottom() < from.top() && to.right() < from.left())
            faults.push_back({TRule::Tab, ControlPath(chain[k], window),
                              QStringLiteral("Tab comes back up and left from %1").arg(ControlPath(chain[k - 1], window))});
    }
}

namespace {

QRect OnScreen(const QWidget* w) {
    return w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

struct TKept {
    QString what;
    QRect rect;
    QRect whole;          // a design's title and work: a view laid over all of it may cover its title and design
    bool asking = true;   // a modal dialog may not cover it either (a design's canvas it may)
};

// The part of a control of a design window (its canvas, its side bar) that
// shows on the screen: inside its frame and the workspace's view.
QRect ShownPart(const QMdiSubWindow* design, const char* name) {
    const QWidget* part = design->findChild<QWidget*>(QLatin1String(name));
    if (!part || !part->isVisible()) return QRect();
    QRect shown = OnScreen(part) & OnScreen(design);
    if (const QMdiArea* area = design->mdiArea()) shown &= OnScreen(area->viewport());
    return shown;
}

// What the main window shows that no window may cover: its bars, and the title of each design.
std::vector<TKept> KeptClear(const QWidget* main) {
    std::vector<TKept> kept;
    const auto* form = qobject_cast<const QMainWindow*>(main);
    if (!form) return kept;
    if (form->menuWidget() && form->menuWidget()->isVisible()) kept.push_back({QStringLiteral("the menu bar"), OnScreen(form->menuWidget()), {}});
    if (form->statusBar() && form->statusBar()->isVisible()) kept.push_back({QStringLiteral("the status bar"), OnScreen(form->statusBar()), {}});
    if (QWidget* client = form->centralWidget())
        for (QTabBar* tabs : client->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
            if (tabs->isVisible()) kept.push_back({QStringLiteral("the canvas tabs"), OnScreen(tabs), {}});
    for (QMdiSubWindow* design : form->findChildren<QMdiSubWindow*>()) {
        if (!design->isVisible() || !design->widget() || design->isMaximized()) continue;
        const QString title = design->windowTitle();
        const QRect bar(design->mapToGlobal(QPoint(0, 0)), QSize(design->width(), design->widget()->y()));
        const QRect canvas = ShownPart(design, "iMainImage");
        // The buttons beside the canvas (zoom, grid, ruler, mask...) are the design's work too,
        const QRect side = ShownPart(design, "PanelVert");
        // and so is the strip under it: its horizontal scroll bar and unit button.
        const QRect strip = ShownPart(design, "PanelHorz");
        // A view laid over all of them and the title above them hides the
        // design whole, as a cover of the work does (its frame's edges may show).
        const QRect work = canvas | side | strip;
        const QRect whole = work.isEmpty() ? bar : QRect(QPoint(work.left(), bar.top()), work.bottomRight());
        kept.push_back({QStringLiteral("the title of \"%1\"").arg(title), bar, whole});
        if (!canvas.isEmpty()) kept.push_back({QStringLiteral("the design of \"%1\"").arg(title), canvas, whole, false});
        if (!side.isEmpty()) kept.push_back({QStringLiteral("the side bar of \"%1\"").arg(title), side, whole, false});
        if (!strip.isEmpty()) kept.push_back({QStringLiteral("the scroll bar of \"%1\"").arg(title), strip, whole, false});
    }
    return kept;
}

} // namespace

void CheckWindowsApart(const std::vector<QWidget*>& windows, const QWidget* main, std::vector<TFault>& faults) {
    const std::vector<TKept> kept = KeptClear(main);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const QWidget* w = windows[i];
        if (w == main || !w->isVisible()) continue;
        const QRect at = OnScreen(w);
        const QString path = ControlPath(w, w);
        const bool modal = w->windowModality() != Qt::NonModal;
        for (const TKept& k : kept)
            if ((k.asking || !modal) && at.intersects(k.rect) && !(k.whole.isValid() && at.contains(k.whole)))
                faults.push_back({TRule::Cover, path, QStringLiteral("covers %1 over %2").arg(k.what, Box(at & k.rect))});
        // A modal dialog stands over the window that asks, for as long as it asks.
        if (modal) continue;
        for (std::size_t j = 0; j < i; ++j) {
            const QWidget* other = windows[j];
            if (other == main || !other->isVisible()) continue;
            const QRect both = at & OnScreen(other);
            if (!both.isEmpty())
                faults.push_back({TRule::Over, path, QStringLiteral("covers %1 over %2").arg(ControlPath(other, other), Box(both))});
        }
    }
}

std::vector<TFault> CheckPlacement(QWidget* window) {
    std::vector<TFault> faults;
    CheckScreen(window, faults);
    CheckControls(window, faults);
    CheckTabOrder(window, faults);
    return faults;
}

} // namespace windowcheck
