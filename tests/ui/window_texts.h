#pragma once
// The texts a window shows, as the translation coverage test collects them: window and dock
// titles, captions, labels, group and tab titles, drop-down choices, placeholders, column and row
// headers, tooltips, status tips, menus and their entries, and the boxes the windows opened.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

#include <set>
#include <vector>

#include "ts_catalogue.h"
#include "ui/messages.h"

namespace quelmo::test {

// The texts of the windows, each with where it was first seen.
class WindowTexts {
public:
    void Add(const QString& text, const QObject* where, const char* what) {
        Add(text, QStringLiteral("%1 %2 (%3)").arg(Path(where), what, where->metaObject()->className()));
    }
    void Add(const QString& text, const QString& where) {
        if (Visible(text).isEmpty() || seen_.contains(Visible(text))) return;
        seen_.insert(Visible(text));
        texts_.push_back({text, where});
    }
    // The boxes the windows asked or told something in, as the Responder answered them.
    void Boxes(const std::vector<ui::Box>& boxes) {
        for (const ui::Box& b : boxes) {
            Add(b.title, QStringLiteral("box title"));
            Add(b.text, QStringLiteral("box"));
        }
    }

    // Every widget under `root`, shown or not (a hidden panel shows when its time comes), with
    // its actions and menus.
    void Walk(QWidget* root) {
        QList<QWidget*> all = root->findChildren<QWidget*>();
        all.prepend(root);
        for (QWidget* w : all) {
            if (QtsOwn(w)) continue;
            if (w->isWindow() || qobject_cast<QDockWidget*>(w) || qobject_cast<QMdiSubWindow*>(w))
                Add(w->windowTitle(), w, "title");
            Add(w->toolTip(), w, "tooltip");
            Add(w->statusTip(), w, "status tip");
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                if (!StandardButton(b)) Add(b->text(), w, "caption");
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                Add(l->text(), w, "label");
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                Add(g->title(), w, "group title");
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                Add(e->placeholderText(), w, "placeholder");
            } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
                Add(e->placeholderText(), w, "placeholder");
            } else if (auto* e = qobject_cast<QTextEdit*>(w)) {
                Add(e->placeholderText(), w, "placeholder");
            } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
                for (int i = 0; i < t->count(); ++i) Add(t->tabText(i), w, "tab"), Add(t->tabToolTip(i), w, "tab tooltip");
            } else if (auto* t = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < t->count(); ++i) Add(t->tabText(i), w, "tab"), Add(t->tabToolTip(i), w, "tab tooltip");
            } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                Headers(v);
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                for (int i = 0; i < c->count(); ++i) Add(c->itemText(i), w, "choice");
            } else if (auto* m = qobject_cast<QMenu*>(w)) {
                Add(m->title(), w, "menu");
            }
            for (QAction* a : w->actions()) Action(a);
        }
        for (QAction* a : root->findChildren<QAction*>()) Action(a);
    }

    void Menus(QMenuBar* bar) {
        for (QAction* a : bar->actions()) Action(a);
    }

    struct Text {
        QString text;
        QString where;
    };
    const std::vector<Text>& Texts() const { return texts_; }

private:
    void Action(QAction* a) {
        if (a->isSeparator() || QtsOwn(a) || !done_.insert(a).second) return;
        Add(a->text(), a, "entry");
        Add(a->toolTip(), a, "entry tooltip");
        Add(a->statusTip(), a, "entry status tip");
        if (QMenu* m = a->menu()) {
            Add(m->title(), m, "menu");
            for (QAction* sub : m->actions()) Action(sub);
        }
    }

    void Headers(QAbstractItemView* v) {
        QAbstractItemModel* model = v->model();
        if (!model) return;
        // The headers a view shows; a view without them (a list) has none to show.
        auto* table = qobject_cast<QTableView*>(v);
        auto* tree = qobject_cast<QTreeView*>(v);
        const bool across = (table && !table->horizontalHeader()->isHidden()) || (tree && !tree->isHeaderHidden());
        const bool down = table && !table->verticalHeader()->isHidden();
        if (across)
            for (int c = 0; c < model->columnCount(); ++c)
                Add(model->headerData(c, Qt::Horizontal).toString(), v, "column header");
        if (down)
            for (int r = 0; r < model->rowCount(); ++r) Add(model->headerData(r, Qt::Vertical).toString(), v, "row header");
    }

    // Qt's own parts of a window (a dock's buttons, a toolbar's overflow button, the sub-windows'
    // system menu, a button box's OK) carry Qt's own texts: Qt's translation (qtbase_<language>)
    // holds them, not the program's files. Qt names its parts "qt_…" or "_q_…"; what they hold
    // (a scroll area's or tab widget's pages) is the window's.
    static bool QtsOwn(const QObject* o) {
        return o && (o->objectName().startsWith("qt_") || o->objectName().startsWith("_q_"));
    }
    static bool QtsOwn(const QAction* a) {
        if (QtsOwn(static_cast<const QObject*>(a))) return true;
        for (const QObject* o : a->associatedObjects())
            if (auto* menu = qobject_cast<const QMenu*>(o))
                if (auto* sub = qobject_cast<QMdiSubWindow*>(menu->parent()); sub && sub->systemMenu() == menu) return true;
        return false;
    }
    // A dialog button box's OK, Cancel…: Qt's own texts too.
    static bool StandardButton(QAbstractButton* b) {
        auto* box = qobject_cast<QDialogButtonBox*>(b->parentWidget());
        return box && box->standardButton(b) != QDialogButtonBox::NoButton;
    }

    static QString Path(const QObject* o) {
        QStringList names;
        for (; o; o = o->parent())
            if (!o->objectName().isEmpty()) names.prepend(o->objectName());
        return names.join('/');
    }

    QSet<QString> seen_;
    std::set<const QAction*> done_;
    std::vector<Text> texts_;
};

}  // namespace quelmo::test
