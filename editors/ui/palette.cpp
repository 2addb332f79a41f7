/*
 * Builds the command palette from the shared Catalogue: for each palette category, a checkable
 * header button above a body widget holding one button per command, all stacked in one scrolling
 * column. CategoryText and CaptionText turn the catalogue's GBK texts into window texts,
 * translating the descriptive part while keeping the command name after the colon as it is. Each
 * command button emits commandChosen with its raw GBK caption, and each header shows or hides its
 * body and turns its arrow. The minimum width is set once after building, measured over every
 * button, including those in collapsed categories.
 */
#include "editors/ui/palette.h"

#include <QPushButton>
#include <QScrollBar>
#include <QtGlobal>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/catalogue.h"
#include "core/gbk.h"
#include "ui/qt_text.h"

namespace quelmo::ui {
namespace {

// The palette is never narrower than this, even when every caption is short.
constexpr int kMinimumWidth = 190;
constexpr int kIndent = 8;  // a category's buttons sit this far right of its header

// The palette's window texts, for the translations: the category names, then the captions'
// descriptions (the part before the ':'; the command's name after it is the module's and stays).
// The catalogue holds the same texts; the palette test keeps the two in step.
[[maybe_unused]] constexpr const char* kTexts[] = {
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "基本绘图指令"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "汉字显示指令"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "颜色相关指令"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "图形与汉字叠加"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "曲线相关指令"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "菜单相关指令"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "触摸相关指令"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "win8相关指令"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "表格相关指令"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "系统相关指令"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示标签"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示12点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示16点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示24点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示32点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示48点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示64点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "清屏"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "12段落显示"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "16段落显示"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "24段落显示"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示图片"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "空心方框"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "实心方框"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "画园"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "画实心园"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "设置索引色"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "设置背景色"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "画点"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "画线"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示图标"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示背景图"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "图片叠加标签"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "叠加16点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "叠加24点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "叠加32点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "叠加48点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "叠加64点阵"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "圆角空心方框"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "圆角实心方框"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "Win8方框"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "切割图片显示"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "曲线设置"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "刷新曲线"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "送数据"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "送数据且刷新"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "菜单初始化"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "刷新菜单显示"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "选择菜单项"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "定义菜单项"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "触摸屏校准"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "触摸屏模式"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "画笔测试"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "按钮热区"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "定义按钮图标"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "图标热区"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "组态键盘显示"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "切图热区"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "进入终端模式"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示批界面"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "设置显示方向"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "传出硬件参数"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示硬件参数"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "显示偏移设置"),
    QT_TRANSLATE_NOOP("quelmo::ui::DesignPalette", "设置背光亮度"),
};

}  // namespace

// The GBK name is converted to UTF-8 to serve as the translation key; with no translation, tr
// returns that source text.
QString DesignPalette::CategoryText(int category) {
    return tr(GbkToUtf8(Catalogue::CategoryName(category)).c_str());
}

// Splits at the first colon: "desc:NAME" becomes tr("desc") followed by ":NAME" decoded from GBK;
// a caption with no colon is decoded whole and left untranslated.
QString DesignPalette::CaptionText(const std::string& caption) {
    const size_t colon = caption.find(':');
    if (colon == std::string::npos) return FromGbk(caption);
    // substr(colon) keeps the colon itself, so the shown text still reads "description:NAME".
    return tr(GbkToUtf8(caption.substr(0, colon)).c_str()) + FromGbk(std::string_view(caption).substr(colon));
}

DesignPalette::DesignPalette(QWidget* parent) : QScrollArea(parent) {
    // The names CBG, CBG_categoryN, CBG_commandsN and CBG_ plus the command name let each widget
    // be found by its object name.
    setObjectName("CBG");
    setAccessibleName("CBG");
    // The holder follows the viewport's width, so the headers and buttons stretch across it.
    setWidgetResizable(true);
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    const Catalogue& catalogue = Catalogue::Shared();
    // Counts the categories placed so far, not category numbers, so "first two" means the first
    // two in PaletteCategories order.
    int shown = 0;
    for (int category : catalogue.PaletteCategories()) {
        const QString name = CategoryText(category);
        auto* header = new QToolButton(holder);
        header->setObjectName(QStringLiteral("CBG_category%1").arg(category));
        header->setText(name);
        header->setAccessibleName(name);
        header->setCheckable(true);
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* body = new QWidget(holder);
        body->setObjectName(QStringLiteral("CBG_commands%1").arg(category));
        auto* body_layout = new QVBoxLayout(body);
        // The left margin of kIndent sets the commands to the right of their header; the 4-pixel
        // bottom margin separates them from the next header.
        body_layout->setContentsMargins(kIndent, 0, 0, 4);
        body_layout->setSpacing(1);
        for (const std::string& caption : catalogue.Captions(category)) {
            const QString text = CaptionText(caption);
            auto* b = new QPushButton(text, body);
            // The part after the colon names the button; with no colon, find gives npos and npos +
            // 1 wraps to 0, so the whole caption is used.
            b->setObjectName(QStringLiteral("CBG_") + FromGbk(caption.substr(caption.find(':') + 1)));
            b->setAccessibleName(text);
            b->setStyleSheet("text-align: left; padding: 2px 6px;");
            // caption is captured by value, so each button keeps its own copy after the loop moves
            // on.
            connect(b, &QPushButton::clicked, this, [this, caption] { emit commandChosen(caption); });
            body_layout->addWidget(b);
        }
        // The first two categories start expanded, the others collapsed.
        const bool expanded = shown++ < 2;
        // shown++ compares before it increments: the values 0 and 1 give expanded, 2 onward
        // collapsed.
        header->setChecked(expanded);
        header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(expanded);
        // The body is the connection's context, so the connection ends with the body; visibility
        // and arrow always change together.
        connect(header, &QToolButton::toggled, body, [header, body](bool on) {
            body->setVisible(on);
            header->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        });
        layout->addWidget(header);
        layout->addWidget(body);
    }
    // The stretch keeps the buttons packed at the top when they are shorter than the viewport.
    layout->addStretch(1);
    setWidget(holder);
    // Wide enough for the widest caption, collapsed categories included: a translation may be
    // longer than the program's own texts.
    int widest = 0;
    // findChildren also returns the buttons in hidden bodies; a command button adds kIndent for
    // its body's left margin.
    for (auto* b : holder->findChildren<QAbstractButton*>())
        widest = std::max(widest, b->sizeHint().width() + (qobject_cast<QPushButton*>(b) ? kIndent : 0));
    // The width is widest + 4 for the holder's two 2-pixel margins + the scroll bar + the frame on
    // both sides: widest 200, scroll bar 16 and frame 1 give 200 + 4 + 16 + 2 = 222, above the 190
    // floor.
    setMinimumWidth(std::max(kMinimumWidth, widest + 4 + verticalScrollBar()->sizeHint().width() + 2 * frameWidth()));
}

}  // namespace quelmo::ui
