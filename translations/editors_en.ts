<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>quelmo::ui::ArrangeBar</name>
    <message>
        <source>arrange frames</source>
        <translation>arrange frames</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>align the left edges</source>
        <translation>align the left edges</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>align the right edges</source>
        <translation>align the right edges</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>align the top edges</source>
        <translation>align the top edges</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>align the bottom edges</source>
        <translation>align the bottom edges</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>line the centres up one above the other</source>
        <translation>line the centres up one above the other</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>line the centres up side by side</source>
        <translation>line the centres up side by side</translation>
    </message>
    <message>
        <source>Across</source>
        <translation>Across</translation>
    </message>
    <message>
        <source>distribute evenly across</source>
        <translation>distribute evenly across</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>distribute evenly down</source>
        <translation>distribute evenly down</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>give the current frame&apos;s width</source>
        <translation>give the current frame&apos;s width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>give the current frame&apos;s height</source>
        <translation>give the current frame&apos;s height</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>frames</translation>
    </message>
    <message>
        <source>all frames</source>
        <translation>all frames</translation>
    </message>
    <message>
        <source>selected frames</source>
        <translation>selected frames</translation>
    </message>
    <message>
        <source>no frames</source>
        <translation>no frames</translation>
    </message>
    <message>
        <source>labels</source>
        <translation>labels</translation>
    </message>
    <message>
        <source>grid</source>
        <translation>grid</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>align left</source>
        <translation>align left</translation>
    </message>
    <message>
        <source>align right</source>
        <translation>align right</translation>
    </message>
    <message>
        <source>align top</source>
        <translation>align top</translation>
    </message>
    <message>
        <source>align bottom</source>
        <translation>align bottom</translation>
    </message>
    <message>
        <source>align centres</source>
        <translation>align centres</translation>
    </message>
    <message>
        <source>align middles</source>
        <translation>align middles</translation>
    </message>
    <message>
        <source>distribute across</source>
        <translation>distribute across</translation>
    </message>
    <message>
        <source>distribute down</source>
        <translation>distribute down</translation>
    </message>
    <message>
        <source>same width</source>
        <translation>same width</translation>
    </message>
    <message>
        <source>same height</source>
        <translation>same height</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::DesignCanvas</name>
    <message>
        <source>Save screen as PNG</source>
        <translation>Save screen as PNG</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::DesignPalette</name>
    <message>
        <source>基本绘图指令</source>
        <translation>basic drawing commands</translation>
    </message>
    <message>
        <source>汉字显示指令</source>
        <translation>text display commands</translation>
    </message>
    <message>
        <source>颜色相关指令</source>
        <translation>colour commands</translation>
    </message>
    <message>
        <source>图形与汉字叠加</source>
        <translation>text over pictures</translation>
    </message>
    <message>
        <source>曲线相关指令</source>
        <translation>curve commands</translation>
    </message>
    <message>
        <source>菜单相关指令</source>
        <translation>menu commands</translation>
    </message>
    <message>
        <source>触摸相关指令</source>
        <translation>touch commands</translation>
    </message>
    <message>
        <source>win8相关指令</source>
        <translation>win8 commands</translation>
    </message>
    <message>
        <source>表格相关指令</source>
        <translation>table commands</translation>
    </message>
    <message>
        <source>系统相关指令</source>
        <translation>system commands</translation>
    </message>
    <message>
        <source>显示标签</source>
        <translation>show label</translation>
    </message>
    <message>
        <source>显示12点阵</source>
        <translation>show 12-dot text</translation>
    </message>
    <message>
        <source>显示16点阵</source>
        <translation>show 16-dot text</translation>
    </message>
    <message>
        <source>显示24点阵</source>
        <translation>show 24-dot text</translation>
    </message>
    <message>
        <source>显示32点阵</source>
        <translation>show 32-dot text</translation>
    </message>
    <message>
        <source>显示48点阵</source>
        <translation>show 48-dot text</translation>
    </message>
    <message>
        <source>显示64点阵</source>
        <translation>show 64-dot text</translation>
    </message>
    <message>
        <source>清屏</source>
        <translation>clear screen</translation>
    </message>
    <message>
        <source>12段落显示</source>
        <translation>12-dot paragraph</translation>
    </message>
    <message>
        <source>16段落显示</source>
        <translation>16-dot paragraph</translation>
    </message>
    <message>
        <source>24段落显示</source>
        <translation>24-dot paragraph</translation>
    </message>
    <message>
        <source>显示图片</source>
        <translation>show picture</translation>
    </message>
    <message>
        <source>空心方框</source>
        <translation>box</translation>
    </message>
    <message>
        <source>实心方框</source>
        <translation>filled box</translation>
    </message>
    <message>
        <source>画园</source>
        <translation>draw circle</translation>
    </message>
    <message>
        <source>画实心园</source>
        <translation>draw filled circle</translation>
    </message>
    <message>
        <source>设置索引色</source>
        <translation>set colour number</translation>
    </message>
    <message>
        <source>设置背景色</source>
        <translation>set background colour</translation>
    </message>
    <message>
        <source>画点</source>
        <translation>draw point</translation>
    </message>
    <message>
        <source>画线</source>
        <translation>draw line</translation>
    </message>
    <message>
        <source>显示图标</source>
        <translation>show icon</translation>
    </message>
    <message>
        <source>显示背景图</source>
        <translation>show background picture</translation>
    </message>
    <message>
        <source>图片叠加标签</source>
        <translation>label over picture</translation>
    </message>
    <message>
        <source>叠加16点阵</source>
        <translation>16-dot text over picture</translation>
    </message>
    <message>
        <source>叠加24点阵</source>
        <translation>24-dot text over picture</translation>
    </message>
    <message>
        <source>叠加32点阵</source>
        <translation>32-dot text over picture</translation>
    </message>
    <message>
        <source>叠加48点阵</source>
        <translation>48-dot text over picture</translation>
    </message>
    <message>
        <source>叠加64点阵</source>
        <translation>64-dot text over picture</translation>
    </message>
    <message>
        <source>圆角空心方框</source>
        <translation>rounded box</translation>
    </message>
    <message>
        <source>圆角实心方框</source>
        <translation>filled rounded box</translation>
    </message>
    <message>
        <source>Win8方框</source>
        <translation>Win8 box</translation>
    </message>
    <message>
        <source>切割图片显示</source>
        <translation>show part of picture</translation>
    </message>
    <message>
        <source>曲线设置</source>
        <translation>set up curve</translation>
    </message>
    <message>
        <source>刷新曲线</source>
        <translation>refresh curve</translation>
    </message>
    <message>
        <source>送数据</source>
        <translation>send data</translation>
    </message>
    <message>
        <source>送数据且刷新</source>
        <translation>send data and refresh</translation>
    </message>
    <message>
        <source>菜单初始化</source>
        <translation>set up menu</translation>
    </message>
    <message>
        <source>刷新菜单显示</source>
        <translation>refresh menu</translation>
    </message>
    <message>
        <source>选择菜单项</source>
        <translation>select menu item</translation>
    </message>
    <message>
        <source>定义菜单项</source>
        <translation>define menu item</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>calibrate touch screen</translation>
    </message>
    <message>
        <source>触摸屏模式</source>
        <translation>touch screen mode</translation>
    </message>
    <message>
        <source>画笔测试</source>
        <translation>pen test</translation>
    </message>
    <message>
        <source>按钮热区</source>
        <translation>button zone</translation>
    </message>
    <message>
        <source>定义按钮图标</source>
        <translation>define button icons</translation>
    </message>
    <message>
        <source>图标热区</source>
        <translation>icon zone</translation>
    </message>
    <message>
        <source>组态键盘显示</source>
        <translation>keyboard input box</translation>
    </message>
    <message>
        <source>切图热区</source>
        <translation>picture cut-out zone</translation>
    </message>
    <message>
        <source>进入终端模式</source>
        <translation>enter terminal mode</translation>
    </message>
    <message>
        <source>显示批界面</source>
        <translation>show batch interface</translation>
    </message>
    <message>
        <source>设置显示方向</source>
        <translation>set display direction</translation>
    </message>
    <message>
        <source>传出硬件参数</source>
        <translation>send hardware info</translation>
    </message>
    <message>
        <source>显示硬件参数</source>
        <translation>show hardware info</translation>
    </message>
    <message>
        <source>显示偏移设置</source>
        <translation>set display offset</translation>
    </message>
    <message>
        <source>设置背光亮度</source>
        <translation>set backlight brightness</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::DesignStatus</name>
    <message>
        <source>x %1  y %2</source>
        <translation>x %1  y %2</translation>
    </message>
    <message>
        <source>%1: x %2  y %3  w %4  h %5</source>
        <translation>%1: x %2  y %3  w %4  h %5</translation>
    </message>
    <message numerus="yes">
        <source>%n lines selected</source>
        <translation>
            <numerusform>%n line selected</numerusform>
            <numerusform>%n lines selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quelmo::ui::FrameDragTool</name>
    <message>
        <source>drag</source>
        <translation>drag</translation>
    </message>
    <message>
        <source>move</source>
        <translation>move</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::GridPanel</name>
    <message>
        <source>change parameter</source>
        <translation>change parameter</translation>
    </message>
    <message>
        <source>choose</source>
        <translation>choose</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>value</source>
        <translation>value</translation>
    </message>
    <message>
        <source>choose %1</source>
        <translation>choose %1</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::LinePanel</name>
    <message>
        <source>type</source>
        <translation>type</translation>
    </message>
    <message>
        <source>direct edit</source>
        <translation>direct edit</translation>
    </message>
    <message>
        <source>assist design</source>
        <translation>assist design</translation>
    </message>
    <message>
        <source>current code line</source>
        <translation>current code line</translation>
    </message>
    <message>
        <source>语法描述：</source>
        <translation>Syntax:</translation>
    </message>
    <message>
        <source>control (code line group)</source>
        <translation>control (code line group)</translation>
    </message>
    <message>
        <source>语句组必须以 SXY 等设置左上角坐标的语句开头</source>
        <translation>A statement group must begin with a statement that sets the top left corner, such as SXY</translation>
    </message>
    <message>
        <source>语句组必须以 SXY(0,0); 语句结尾</source>
        <translation>A statement group must end with the statement SXY(0,0);</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::LineTools</name>
    <message>
        <source>Copy lines</source>
        <translation>Copy lines</translation>
    </message>
    <message>
        <source>Cut lines</source>
        <translation>Cut lines</translation>
    </message>
    <message>
        <source>Paste lines</source>
        <translation>Paste lines</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>undo</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>redo</translation>
    </message>
    <message>
        <source>all clear</source>
        <translation>all clear</translation>
    </message>
    <message>
        <source>delete line</source>
        <translation>delete line</translation>
    </message>
    <message>
        <source>copy line</source>
        <translation>copy line</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>cut</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>paste</translation>
    </message>
    <message>
        <source>delete current line</source>
        <translation>delete current line</translation>
    </message>
    <message>
        <source>copy current line</source>
        <translation>copy current line</translation>
    </message>
    <message>
        <source>convert to C code</source>
        <translation>convert to C code</translation>
    </message>
    <message>
        <source>是否要全部删除当前语句?</source>
        <translation>Delete all the statements?</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::LiveControl</name>
    <message>
        <source>live</source>
        <translation>live</translation>
    </message>
    <message>
        <source>live: %1</source>
        <translation>live: %1</translation>
    </message>
    <message>
        <source>the module received the design at %1</source>
        <translation>the module received the design at %1</translation>
    </message>
    <message>
        <source>live: on</source>
        <translation>live: on</translation>
    </message>
    <message>
        <source>live: waiting to send</source>
        <translation>live: waiting to send</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 bytes)</translation>
    </message>
    <message>
        <source>live: not sent, %1</source>
        <translation>live: not sent, %1</translation>
    </message>
    <message>
        <source>live: off, %1</source>
        <translation>live: off, %1</translation>
    </message>
    <message>
        <source>mirroring was switched off</source>
        <translation>mirroring was switched off</translation>
    </message>
    <message>
        <source>the module is no longer connected</source>
        <translation>the module is no longer connected</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageFlowView</name>
    <message>
        <source>page flow</source>
        <translation>page flow</translation>
    </message>
    <message>
        <source>zone %1</source>
        <translation>zone %1</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>menu</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageFlowWindow</name>
    <message>
        <source>page flow</source>
        <translation>page flow</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageOverview</name>
    <message>
        <source>page overview</source>
        <translation>page overview</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageSearchPanel</name>
    <message>
        <source>find</source>
        <translation>find</translation>
    </message>
    <message>
        <source>replace with</source>
        <translation>replace with</translation>
    </message>
    <message>
        <source>Find in all pages</source>
        <translation>Find in all pages</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>matches</source>
        <translation>matches</translation>
    </message>
    <message>
        <source>page</source>
        <translation>page</translation>
    </message>
    <message>
        <source>line</source>
        <translation>line</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>statement</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>undo</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>redo</translation>
    </message>
    <message>
        <source>page %1: %2</source>
        <translation>page %1: %2</translation>
    </message>
    <message>
        <source>replace all</source>
        <translation>replace all</translation>
    </message>
    <message>
        <source>%1 replaced on %2 pages.</source>
        <translation>%1 replaced on %2 pages.</translation>
    </message>
    <message>
        <source>Not changed:</source>
        <translation>Not changed:</translation>
    </message>
    <message>
        <source>the replacement holds characters GBK cannot hold</source>
        <translation>the replacement holds characters GBK cannot hold</translation>
    </message>
    <message>
        <source>the page would hold bytes that are not GBK text</source>
        <translation>the page would hold bytes that are not GBK text</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Ruler</name>
    <message>
        <source>ruler along the top</source>
        <translation>ruler along the top</translation>
    </message>
    <message>
        <source>ruler along the left</source>
        <translation>ruler along the left</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::StatementHelp</name>
    <message>
        <source>语法描述:</source>
        <translation>Syntax:</translation>
    </message>
    <message>
        <source>参数:</source>
        <translation>Parameters:</translation>
    </message>
    <message>
        <source>备注:</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>左上角x坐标</source>
        <translation>x of the top left corner</translation>
    </message>
    <message>
        <source>左上角y坐标</source>
        <translation>y of the top left corner</translation>
    </message>
    <message>
        <source>右边界</source>
        <translation>right edge</translation>
    </message>
    <message>
        <source>要显示的字符串</source>
        <translation>the text to show</translation>
    </message>
    <message>
        <source>颜色号</source>
        <translation>colour number</translation>
    </message>
    <message>
        <source>限制的右边框X位置,可省</source>
        <translation>X of the right limit, may be left out</translation>
    </message>
    <message>
        <source>段落右边结束X坐标</source>
        <translation>X where the paragraph ends on the right</translation>
    </message>
    <message>
        <source>行间距</source>
        <translation>line spacing</translation>
    </message>
    <message>
        <source>第几幅图片</source>
        <translation>picture number</translation>
    </message>
    <message>
        <source>右下角x坐标</source>
        <translation>x of the bottom right corner</translation>
    </message>
    <message>
        <source>右下角y坐标</source>
        <translation>y of the bottom right corner</translation>
    </message>
    <message>
        <source>圆心x坐标</source>
        <translation>x of the centre</translation>
    </message>
    <message>
        <source>圆心y坐标</source>
        <translation>y of the centre</translation>
    </message>
    <message>
        <source>半径</source>
        <translation>radius</translation>
    </message>
    <message>
        <source>x坐标</source>
        <translation>x</translation>
    </message>
    <message>
        <source>y坐标</source>
        <translation>y</translation>
    </message>
    <message>
        <source>这幅图片横向有几个图标</source>
        <translation>icons across in this picture</translation>
    </message>
    <message>
        <source>这幅图片纵向有几个图标</source>
        <translation>icons down in this picture</translation>
    </message>
    <message>
        <source>显示第几个图标(编号先横后竖，从0开始依次编号)</source>
        <translation>icon to show (numbered across, then down, from 0)</translation>
    </message>
    <message>
        <source>背景图序号，每个界面允许8个背景图，0~7</source>
        <translation>background number, 8 backgrounds per screen, 0~7</translation>
    </message>
    <message>
        <source>圆角半径</source>
        <translation>corner radius</translation>
    </message>
    <message>
        <source>方案号(1~9)</source>
        <translation>scheme number (1~9)</translation>
    </message>
    <message>
        <source>图片切割原点X坐标</source>
        <translation>X of the cut-out origin in the picture</translation>
    </message>
    <message>
        <source>图片切割原点Y坐标</source>
        <translation>Y of the cut-out origin in the picture</translation>
    </message>
    <message>
        <source>切割区域宽度</source>
        <translation>cut-out width</translation>
    </message>
    <message>
        <source>切割区域高度</source>
        <translation>cut-out height</translation>
    </message>
    <message>
        <source>曲线横向每个格宽度</source>
        <translation>width of each cell across the curve</translation>
    </message>
    <message>
        <source>曲线纵向有多少个格</source>
        <translation>cells down the curve</translation>
    </message>
    <message>
        <source>横向有多少格</source>
        <translation>cells across</translation>
    </message>
    <message>
        <source>每个格子的高度</source>
        <translation>height of each cell</translation>
    </message>
    <message>
        <source>菜单的总宽</source>
        <translation>width of the whole menu</translation>
    </message>
    <message>
        <source>每行菜单的高</source>
        <translation>height of each menu row</translation>
    </message>
    <message>
        <source>图标的高度和宽度</source>
        <translation>height and width of the icons</translation>
    </message>
    <message>
        <source>图标距左边框的距离</source>
        <translation>distance of the icon from the left edge</translation>
    </message>
    <message>
        <source>菜单文字距左边框的距离</source>
        <translation>distance of the menu text from the left edge</translation>
    </message>
    <message>
        <source>使用何等点阵显示汉字，只能是16、24、32汉字点数值</source>
        <translation>dot size of the text, only 16, 24 or 32</translation>
    </message>
    <message>
        <source>预留</source>
        <translation>reserved</translation>
    </message>
    <message>
        <source>菜单项数</source>
        <translation>number of menu items</translation>
    </message>
    <message>
        <source>存放菜单自相的批界面页号</source>
        <translation>batch interface page that holds the menu items</translation>
    </message>
    <message>
        <source>预留，设置为1即可</source>
        <translation>reserved, set it to 1</translation>
    </message>
    <message>
        <source>菜单项，第一项对应的编号为0</source>
        <translation>menu item, the first is number 0</translation>
    </message>
    <message>
        <source>菜单子项对应的图标图片号</source>
        <translation>picture number of the menu item&apos;s icon</translation>
    </message>
    <message>
        <source>菜单子项标题</source>
        <translation>menu item title</translation>
    </message>
    <message>
        <source>触摸屏X方向分辨率</source>
        <translation>touch screen resolution in X</translation>
    </message>
    <message>
        <source>触摸屏y方向分辨率</source>
        <translation>touch screen resolution in y</translation>
    </message>
    <message>
        <source>画笔颜色，=255表示关闭画笔</source>
        <translation>pen colour, =255 switches the pen off</translation>
    </message>
    <message>
        <source>按钮键码</source>
        <translation>button key code</translation>
    </message>
    <message>
        <source>按钮图标集对应的图片号</source>
        <translation>picture number of the button icon set</translation>
    </message>
    <message>
        <source>图标集横向有几个图标</source>
        <translation>icons across in the icon set</translation>
    </message>
    <message>
        <source>图标集纵向有几个图标</source>
        <translation>icons down in the icon set</translation>
    </message>
    <message>
        <source>未按下时的图标序号</source>
        <translation>icon number when not pressed</translation>
    </message>
    <message>
        <source>按下时的图标序号</source>
        <translation>icon number when pressed</translation>
    </message>
    <message>
        <source>字符的显示大小，必须是16/24/32/48/64</source>
        <translation>character size, must be 16/24/32/48/64</translation>
    </message>
    <message>
        <source>缓冲区的右侧X坐标</source>
        <translation>X of the right side of the buffer</translation>
    </message>
    <message>
        <source>显示颜色</source>
        <translation>colour shown</translation>
    </message>
    <message>
        <source>切图区域宽度</source>
        <translation>cut-out width</translation>
    </message>
    <message>
        <source>切图区域高度</source>
        <translation>cut-out height</translation>
    </message>
    <message>
        <source>未按下时，BPIC定义的背景图号</source>
        <translation>background number set by BPIC, when not pressed</translation>
    </message>
    <message>
        <source>按下时，BPIC定义的背景图号</source>
        <translation>background number set by BPIC, when pressed</translation>
    </message>
    <message>
        <source>批界面编号</source>
        <translation>batch interface number</translation>
    </message>
    <message>
        <source>0~3对应4个方向</source>
        <translation>0~3 for the 4 directions</translation>
    </message>
    <message>
        <source>以m号字在(x1,y1)~(x2,y1+m) 这个方框内以c为前景绘制字符串,可设置居左,居右还是居中;背景色使用SBC语句指定</source>
        <translation>draws the text in size m inside the box (x1,y1)~(x2,y1+m) in colour c, left, right or centred; the background colour is set by SBC</translation>
    </message>
    <message>
        <source>以m号字在(x1,y1)~(x2,y1+m) 这个方框内以c为前景,pn号背景图为背景绘制字符串,可设置居左,居右还是居中</source>
        <translation>draws the text in size m inside the box (x1,y1)~(x2,y1+m) in colour c over background pn, left, right or centred</translation>
    </message>
    <message>
        <source>本语句是模拟显示</source>
        <translation>this statement is shown as a simulation</translation>
    </message>
    <message>
        <source>n：曲线的数据点（0~255），其中128代表曲线的中线 ；Q0代表振幅最高，在最上面；Q128在中间，Q255代表振幅最低在最下面</source>
        <translation>n: the curve&apos;s data point (0~255), 128 being the middle line; Q0 is the highest amplitude, at the top; Q128 in the middle; Q255 the lowest, at the bottom</translation>
    </message>
    <message>
        <source>此语句辅助设计无处理</source>
        <translation>the assist design does nothing with this statement</translation>
    </message>
    <message>
        <source>无模拟显示</source>
        <translation>not simulated</translation>
    </message>
    <message>
        <source>字体号,可以是12,16,24,32,48,64</source>
        <translation>font size, one of 12, 16, 24, 32, 48, 64</translation>
    </message>
    <message>
        <source>=0</source>
        <translation>=0 left; =1 centred; =2 right</translation>
    </message>
    <message>
        <source>0~65535</source>
        <translation>0~65535 64K colour value</translation>
    </message>
    <message>
        <source>为</source>
        <translation>background number 0~7; set the background with BPIC first to show over it</translation>
    </message>
    <message>
        <source>=0关闭触摸反馈；=1</source>
        <translation>=0 touch reports off; =1 report the dot coordinates; =2 report the button zone number; =3 touch on, but report nothing</translation>
    </message>
    <message>
        <source>区域编号</source>
        <translation>zone number 0~31, at most 32 hot zones</translation>
    </message>
    <message>
        <source>显示类型;=0</source>
        <translation>look; =0 nothing shown; =1 thin box; =2 thin button =3 thick box =4 thick button</translation>
    </message>
    <message>
        <source>缓冲区的字符长度</source>
        <translation>buffer length in characters, at most 15</translation>
    </message>
    <message>
        <source>输入模式</source>
        <translation>input mode =0 off, no input; =1 a number, only digits and one decimal point; =2 a text</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0 backlight off   1 darkest  100 brightest  kept when the power goes off</translation>
    </message>
    <message>
        <source>【曲线为模拟显示】xn*xp 即为曲线控件的总宽度，总宽度不能超过400点（早期的版本时256点）；yp*yn是曲线控件的总高度，总高度不能超过255点；</source>
        <translation>[the curve is a simulation] xn*xp is the width of the curve control, at most 400 dots (256 in early versions); yp*yn is its height, at most 255 dots;</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Teditcmdform</name>
    <message>
        <source>assist design</source>
        <translation>assist design</translation>
    </message>
    <message>
        <source>preview</source>
        <translation>preview</translation>
    </message>
    <message>
        <source>switch screen</source>
        <translation>switch screen</translation>
    </message>
    <message>
        <source>end group design</source>
        <translation>end group design</translation>
    </message>
    <message>
        <source>add %1</source>
        <translation>add %1</translation>
    </message>
    <message>
        <source>切换横屏</source>
        <translation>switch to landscape</translation>
    </message>
    <message>
        <source>切换竖屏</source>
        <translation>switch to portrait</translation>
    </message>
    <message>
        <source>simulate display</source>
        <translation>simulate display</translation>
    </message>
    <message>
        <source>run command</source>
        <translation>run command</translation>
    </message>
    <message>
        <source>end design</source>
        <translation>end design</translation>
    </message>
    <message>
        <source>import command</source>
        <translation>import command</translation>
    </message>
    <message>
        <source>reflash</source>
        <translation>refresh</translation>
    </message>
    <message>
        <source>Save screen as PNG</source>
        <translation>Save screen as PNG</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::TouchLogPanel</name>
    <message>
        <source>touch log</source>
        <translation>touch log</translation>
    </message>
    <message>
        <source>back</source>
        <translation>back</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>page %1</translation>
    </message>
    <message>
        <source>design</source>
        <translation>design</translation>
    </message>
    <message>
        <source>%1, input &quot;%2&quot;</source>
        <translation>%1, input &quot;%2&quot;</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>page %1 (empty)</source>
        <translation>page %1 (empty)</translation>
    </message>
    <message>
        <source>&apos;%1&apos;, input %2</source>
        <translation>&apos;%1&apos;, input %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; refused, input %2</source>
        <translation>&apos;%1&apos; refused, input %2</translation>
    </message>
    <message>
        <source>back, input %1</source>
        <translation>back, input %1</translation>
    </message>
    <message>
        <source>clear, input %1</source>
        <translation>clear, input %1</translation>
    </message>
    <message>
        <source>input done, %1</source>
        <translation>input done, %1</translation>
    </message>
    <message>
        <source>released outside, nothing</source>
        <translation>released outside, nothing</translation>
    </message>
    <message>
        <source>zone %1, key %2: %3</source>
        <translation>zone %1, key %2: %3</translation>
    </message>
    <message>
        <source> (input box %1,%2 to %3,%4)</source>
        <translation> (input box %1,%2 to %3,%4)</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tpjmform</name>
    <message>
        <source>overview</source>
        <translation>overview</translation>
    </message>
    <message>
        <source>preview page</source>
        <translation>preview page</translation>
    </message>
    <message>
        <source>page</source>
        <translation>page</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>The page holds characters the module&apos;s character set (GBK) cannot show; it was not saved.</source>
        <translation>The page holds characters the module&apos;s character set (GBK) cannot show; it was not saved.</translation>
    </message>
    <message>
        <source>Not imported, the text is %1 bytes or longer: page %2</source>
        <translation>Not imported, the text is %1 bytes or longer: page %2</translation>
    </message>
    <message>
        <source>page %1 (%2)</source>
        <translation>page %1 (%2)</translation>
    </message>
    <message>
        <source>Not imported, the file could not be read: %1</source>
        <translation>Not imported, the file could not be read: %1</translation>
    </message>
    <message>
        <source>CLS</source>
        <translation>CLS</translation>
    </message>
    <message>
        <source>clear screen</source>
        <translation>clear screen</translation>
    </message>
    <message>
        <source>BL</source>
        <translation>BL</translation>
    </message>
    <message>
        <source>max. brightness</source>
        <translation>max. brightness</translation>
    </message>
    <message>
        <source>TP</source>
        <translation>TP</translation>
    </message>
    <message>
        <source>calibrate touch screen</source>
        <translation>calibrate touch screen</translation>
    </message>
    <message>
        <source>draw</source>
        <translation>draw</translation>
    </message>
    <message>
        <source>touch screen drawing test</source>
        <translation>touch screen drawing test</translation>
    </message>
    <message>
        <source>INF</source>
        <translation>INF</translation>
    </message>
    <message>
        <source>display current touch screen info</source>
        <translation>display current touch screen info</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>display first image in SD card</source>
        <translation>display first image in SD card</translation>
    </message>
    <message>
        <source>TERM</source>
        <translation>TERM</translation>
    </message>
    <message>
        <source>enter into terminal mode</source>
        <translation>enter into terminal mode</translation>
    </message>
    <message>
        <source>您没有预先点击批界面序号按钮,已确定修改的批界面编号,当前语句属于临时使用,无法存储!</source>
        <translation>You did not first click a batch interface number to choose the batch interface to change; the current statements are only for temporary use and cannot be stored!</translation>
    </message>
    <message>
        <source>保存失败!语句超过1024字节,请减少!</source>
        <translation>Saving failed! The statements are over 1024 bytes; please shorten them!</translation>
    </message>
    <message>
        <source>导入老版本批界面数据将清除现在正在设计的所有批界面数据,请确定是否继续导入老版本数据!</source>
        <translation>Importing old-version batch interface data clears all the batch interface data you are designing now. Do you really want to go on importing the old-version data?</translation>
    </message>
    <message>
        <source>bath interface edit /command </source>
        <translation>batch interface edit /command </translation>
    </message>
    <message>
        <source>batch interface list</source>
        <translation>batch interface list</translation>
    </message>
    <message>
        <source>port send</source>
        <translation>port send</translation>
    </message>
    <message>
        <source>save to batch interface</source>
        <translation>save to batch interface</translation>
    </message>
    <message>
        <source>import code to assist design for further design</source>
        <translation>import code to assist design for further design</translation>
    </message>
    <message>
        <source>old</source>
        <translation>old</translation>
    </message>
    <message>
        <source>import old verion batch interface data</source>
        <translation>import old version batch interface data</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>create c code from current command</source>
        <translation>create c code from current command</translation>
    </message>
    <message>
        <source>page flow</source>
        <translation>page flow</translation>
    </message>
    <message>
        <source>show which page leads to which</source>
        <translation>show which page leads to which</translation>
    </message>
    <message>
        <source>choose old GPU folder/scr/page1.str data file</source>
        <translation>choose old GPU folder/scr/page1.str data file</translation>
    </message>
    <message>
        <source>老格式数据 (page1.str Page1.str PAGE1.STR)</source>
        <translation>Old format data (page1.str Page1.str PAGE1.STR)</translation>
    </message>
    <message>
        <source>rxmemo</source>
        <translation>rxmemo</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tselascform</name>
    <message>
        <source>choose chars or page</source>
        <translation>choose chars or page</translation>
    </message>
    <message>
        <source>choose chars</source>
        <translation>choose chars</translation>
    </message>
    <message>
        <source>click touch buton, add follow chars into input buffer</source>
        <translation>click touch button, add following chars into input buffer</translation>
    </message>
    <message>
        <source>space</source>
        <translation>space</translation>
    </message>
    <message>
        <source>choose iamge</source>
        <translation>choose image</translation>
    </message>
    <message>
        <source>click touch button, jump to select page</source>
        <translation>click touch button, jump to select page</translation>
    </message>
    <message>
        <source>can also be the three controls below</source>
        <translation>can also be the three controls below</translation>
    </message>
    <message>
        <source>back (back)</source>
        <translation>back (back)</translation>
    </message>
    <message>
        <source>clear (CE)</source>
        <translation>clear (CE)</translation>
    </message>
    <message>
        <source>input done(CR)</source>
        <translation>input done(CR)</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tselcolorform</name>
    <message>
        <source>choose color</source>
        <translation>choose color</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>note:</translation>
    </message>
    <message>
        <source>64 quick color number color, will change when scc run, so choose corresponding color no.</source>
        <translation>64 quick color number color, will change when scc run, so choose corresponding color no.</translation>
    </message>
    <message>
        <source>color no change by scc code sequence, so current color may not the real color!</source>
        <translation>color no. changes by scc code sequence, so current color may not be the real color!</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tselpicform</name>
    <message>
        <source>choose image</source>
        <translation>choose image</translation>
    </message>
    <message>
        <source>note:choose image is to use image file in pic folder, not complied image data, so only consistant after compile</source>
        <translation>note:choose image is to use image file in pic folder, not compiled image data, so only consistent after compile</translation>
    </message>
    <message>
        <source>reflash</source>
        <translation>refresh</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::WorkKeeper</name>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>The program ended last time without saving your work: %1. Restore it? (No discards it.)</source>
        <translation>The program ended last time without saving your work: %1. Restore it? (No discards it.)</translation>
    </message>
    <message>
        <source>the design in the assist design editor</source>
        <translation>the design in the assist design editor</translation>
    </message>
    <message>
        <source>the text of the batch interface editor</source>
        <translation>the text of the batch interface editor</translation>
    </message>
</context>
</TS>
