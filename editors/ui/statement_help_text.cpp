/*
 * Puts a statement's help text into the window's language line by line, leaving the module's own
 * parts as they are. The captions are marked with QT_TRANSLATE_NOOP so the translation tools
 * collect them, and the help is compared against their untranslated text before each one is
 * swapped for its translation. The first line may be the syntax caption. The second line holds the
 * description and signature and ends with the parameters caption. The last line may begin with the
 * remark caption, and lines after the second are split at their first colon into name and
 * description. A line that fits none of these passes through unchanged.
 */
#include "editors/ui/statement_help_text.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>

namespace quelmo::ui {
namespace {

// Every lookup in this file uses this context, and it must equal the one written in the
// QT_TRANSLATE_NOOP marks or the lookups find nothing.
constexpr const char* kContext = "quelmo::ui::StatementHelp";
// The help's fixed captions, as the help text writes them.
constexpr const char* kSyntax = QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "语法描述:");
// The captions stay untranslated in these constants because StatementHelpText compares them with
// the help text exactly as it arrives.
constexpr const char* kParameters = QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "参数:");
constexpr const char* kRemark = QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "备注:");

// The catalogue's parameter descriptions and remarks as the help shows them (a description up
// to its first space), for the translations. The catalogue holds the same texts; the editors'
// language test finds any the translations miss.
[[maybe_unused]] constexpr const char* kTexts[] = {
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "字体号,可以是12,16,24,32,48,64"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "左上角x坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "左上角y坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "右边界"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "要显示的字符串"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "颜色号"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "=0"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "限制的右边框X位置,可省"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "段落右边结束X坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "行间距"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "第几幅图片"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "右下角x坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "右下角y坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "圆心x坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "圆心y坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "半径"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "0~65535"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "x坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "y坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "这幅图片横向有几个图标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "这幅图片纵向有几个图标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "显示第几个图标(编号先横后竖，从0开始依次编号)"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "背景图序号，每个界面允许8个背景图，0~7"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "为"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "圆角半径"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "方案号(1~9)"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "图片切割原点X坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "图片切割原点Y坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "切割区域宽度"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "切割区域高度"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "曲线横向每个格宽度"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "曲线纵向有多少个格"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "横向有多少格"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "每个格子的高度"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "菜单的总宽"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "每行菜单的高"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "图标的高度和宽度"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "图标距左边框的距离"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "菜单文字距左边框的距离"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "使用何等点阵显示汉字，只能是16、24、32汉字点数值"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "预留"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "菜单项数"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "存放菜单自相的批界面页号"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "预留，设置为1即可"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "菜单项，第一项对应的编号为0"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "菜单子项对应的图标图片号"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "菜单子项标题"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "触摸屏X方向分辨率"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "触摸屏y方向分辨率"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "=0关闭触摸反馈；=1"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "画笔颜色，=255表示关闭画笔"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "区域编号"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "显示类型;=0"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "按钮键码"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "按钮图标集对应的图片号"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "图标集横向有几个图标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "图标集纵向有几个图标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "未按下时的图标序号"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "按下时的图标序号"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "字符的显示大小，必须是16/24/32/48/64"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "缓冲区的右侧X坐标"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "缓冲区的字符长度"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "输入模式"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "显示颜色"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "切图区域宽度"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "切图区域高度"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "未按下时，BPIC定义的背景图号"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "按下时，BPIC定义的背景图号"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "批界面编号"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "0~3对应4个方向"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "0"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "以m号字在(x1,y1)~(x2,y1+m) 这个方框内以c为前景绘制字符串,可设置居左,居右还是居中;背景色使用SBC语句指定"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "以m号字在(x1,y1)~(x2,y1+m) 这个方框内以c为前景,pn号背景图为背景绘制字符串,可设置居左,居右还是居中"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "本语句是模拟显示"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp",
                      "【曲线为模拟显示】xn*xp 即为曲线控件的总宽度，总宽度不能超过400点（早期的版本时256点）；yp*yn是曲线控件的总高度，总高度不能超过255点；"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp",
                      "n：曲线的数据点（0~255），其中128代表曲线的中线 ；Q0代表振幅最高，在最上面；Q128在中间，Q255代表振幅最低在最下面"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "此语句辅助设计无处理"),
    QT_TRANSLATE_NOOP("quelmo::ui::StatementHelp", "无模拟显示"),
};

// Empty text is returned without a lookup. For any other text, QCoreApplication::translate returns
// the source itself when no translation exists, which is how help without translations stays as it
// came.
QString Translate(const QString& text) {
    return text.isEmpty() ? text : QCoreApplication::translate(kContext, text.toUtf8().constData());
}

}  // namespace

QString StatementHelpText(const QString& help) {
    // The captions are read from their UTF-8 source so that they compare with the help's own
    // characters.
    const QString syntax = QString::fromUtf8(kSyntax), parameters = QString::fromUtf8(kParameters),
                  remark = QString::fromUtf8(kRemark);
    // Lines are split on CR LF exactly, so a help separated only by LF stays as one line and none
    // of the later rules reach its inner lines.
    QStringList lines = help.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString& line = lines[i];
        // The syntax caption counts only when it is the whole of the first line.
        if (i == 0 && line == syntax) {
            line = Translate(syntax);
        } else if (i == 1 && line.endsWith(parameters)) {
            // "<description>:<signature>", then the parameters' caption; the description is the
            // palette's, the signature the module's.
            QString signature = line.chopped(parameters.size());
            // The test colon > 0 needs at least one character before the colon. With no colon, or
            // a colon first, the signature is kept whole. For "desc:SIG a,b" followed by the
            // caption, "desc" is translated and ":SIG a,b" is kept. The description is looked up
            // in the design palette's context, so it shares that translation.
            if (const qsizetype colon = signature.indexOf(QLatin1Char(':')); colon > 0) {
                const QByteArray description = signature.left(colon).toUtf8();
                signature = QCoreApplication::translate("quelmo::ui::DesignPalette", description.constData()) +
                            signature.mid(colon);
            }
            // The parameters caption that was chopped off is put back in translation after the
            // signature.
            line = signature + Translate(parameters);
        } else if (i == lines.size() - 1 && line.startsWith(remark)) {
            // This branch is tested on the last line before the parameter split. A remark that
            // contains a colon is therefore translated whole after its caption, not cut at the
            // colon.
            line = Translate(remark) + Translate(line.mid(remark.size()));
        } else if (const qsizetype colon = line.indexOf(QLatin1Char(':')); i > 1 && colon > 0) {
            // "<parameter>:<description>"; the parameter's name is the statement's.
            line = line.left(colon + 1) + Translate(line.mid(colon + 1));
        }
    }
    // Joining with CR LF again keeps the input's line structure; only the recognised parts are
    // replaced.
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace quelmo::ui
