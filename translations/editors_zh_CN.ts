<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>quelmo::ui::ArrangeBar</name>
    <message>
        <source>arrange frames</source>
        <translation>排列框</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>align the left edges</source>
        <translation>左边缘对齐</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>align the right edges</source>
        <translation>右边缘对齐</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶端对齐</translation>
    </message>
    <message>
        <source>align the top edges</source>
        <translation>上边缘对齐</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底端对齐</translation>
    </message>
    <message>
        <source>align the bottom edges</source>
        <translation>下边缘对齐</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>水平居中</translation>
    </message>
    <message>
        <source>line the centres up one above the other</source>
        <translation>中心上下对齐</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>垂直居中</translation>
    </message>
    <message>
        <source>line the centres up side by side</source>
        <translation>中心左右对齐</translation>
    </message>
    <message>
        <source>Across</source>
        <translation>横向分布</translation>
    </message>
    <message>
        <source>distribute evenly across</source>
        <translation>横向均匀分布</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>纵向分布</translation>
    </message>
    <message>
        <source>distribute evenly down</source>
        <translation>纵向均匀分布</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>同宽</translation>
    </message>
    <message>
        <source>give the current frame&apos;s width</source>
        <translation>设为当前框的宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>同高</translation>
    </message>
    <message>
        <source>give the current frame&apos;s height</source>
        <translation>设为当前框的高度</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>框</translation>
    </message>
    <message>
        <source>all frames</source>
        <translation>全部框</translation>
    </message>
    <message>
        <source>selected frames</source>
        <translation>选中的框</translation>
    </message>
    <message>
        <source>no frames</source>
        <translation>不显示框</translation>
    </message>
    <message>
        <source>labels</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>grid</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>off</source>
        <translation>关</translation>
    </message>
    <message>
        <source> px</source>
        <translation> 像素</translation>
    </message>
    <message>
        <source>align left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>align right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>align top</source>
        <translation>顶端对齐</translation>
    </message>
    <message>
        <source>align bottom</source>
        <translation>底端对齐</translation>
    </message>
    <message>
        <source>align centres</source>
        <translation>水平居中</translation>
    </message>
    <message>
        <source>align middles</source>
        <translation>垂直居中</translation>
    </message>
    <message>
        <source>distribute across</source>
        <translation>横向分布</translation>
    </message>
    <message>
        <source>distribute down</source>
        <translation>纵向分布</translation>
    </message>
    <message>
        <source>same width</source>
        <translation>同宽</translation>
    </message>
    <message>
        <source>same height</source>
        <translation>同高</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::DesignCanvas</name>
    <message>
        <source>Save screen as PNG</source>
        <translation>屏幕另存为 PNG</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG 图片 (*.png)</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::DesignPalette</name>
    <message>
        <source>基本绘图指令</source>
        <translation>基本绘图指令</translation>
    </message>
    <message>
        <source>汉字显示指令</source>
        <translation>汉字显示指令</translation>
    </message>
    <message>
        <source>颜色相关指令</source>
        <translation>颜色相关指令</translation>
    </message>
    <message>
        <source>图形与汉字叠加</source>
        <translation>图形与汉字叠加</translation>
    </message>
    <message>
        <source>曲线相关指令</source>
        <translation>曲线相关指令</translation>
    </message>
    <message>
        <source>菜单相关指令</source>
        <translation>菜单相关指令</translation>
    </message>
    <message>
        <source>触摸相关指令</source>
        <translation>触摸相关指令</translation>
    </message>
    <message>
        <source>win8相关指令</source>
        <translation>win8相关指令</translation>
    </message>
    <message>
        <source>表格相关指令</source>
        <translation>表格相关指令</translation>
    </message>
    <message>
        <source>系统相关指令</source>
        <translation>系统相关指令</translation>
    </message>
    <message>
        <source>显示标签</source>
        <translation>显示标签</translation>
    </message>
    <message>
        <source>显示12点阵</source>
        <translation>显示12点阵</translation>
    </message>
    <message>
        <source>显示16点阵</source>
        <translation>显示16点阵</translation>
    </message>
    <message>
        <source>显示24点阵</source>
        <translation>显示24点阵</translation>
    </message>
    <message>
        <source>显示32点阵</source>
        <translation>显示32点阵</translation>
    </message>
    <message>
        <source>显示48点阵</source>
        <translation>显示48点阵</translation>
    </message>
    <message>
        <source>显示64点阵</source>
        <translation>显示64点阵</translation>
    </message>
    <message>
        <source>清屏</source>
        <translation>清屏</translation>
    </message>
    <message>
        <source>12段落显示</source>
        <translation>12段落显示</translation>
    </message>
    <message>
        <source>16段落显示</source>
        <translation>16段落显示</translation>
    </message>
    <message>
        <source>24段落显示</source>
        <translation>24段落显示</translation>
    </message>
    <message>
        <source>显示图片</source>
        <translation>显示图片</translation>
    </message>
    <message>
        <source>空心方框</source>
        <translation>空心方框</translation>
    </message>
    <message>
        <source>实心方框</source>
        <translation>实心方框</translation>
    </message>
    <message>
        <source>画园</source>
        <translation>画圆</translation>
    </message>
    <message>
        <source>画实心园</source>
        <translation>画实心圆</translation>
    </message>
    <message>
        <source>设置索引色</source>
        <translation>设置索引色</translation>
    </message>
    <message>
        <source>设置背景色</source>
        <translation>设置背景色</translation>
    </message>
    <message>
        <source>画点</source>
        <translation>画点</translation>
    </message>
    <message>
        <source>画线</source>
        <translation>画线</translation>
    </message>
    <message>
        <source>显示图标</source>
        <translation>显示图标</translation>
    </message>
    <message>
        <source>显示背景图</source>
        <translation>显示背景图</translation>
    </message>
    <message>
        <source>图片叠加标签</source>
        <translation>图片叠加标签</translation>
    </message>
    <message>
        <source>叠加16点阵</source>
        <translation>叠加16点阵</translation>
    </message>
    <message>
        <source>叠加24点阵</source>
        <translation>叠加24点阵</translation>
    </message>
    <message>
        <source>叠加32点阵</source>
        <translation>叠加32点阵</translation>
    </message>
    <message>
        <source>叠加48点阵</source>
        <translation>叠加48点阵</translation>
    </message>
    <message>
        <source>叠加64点阵</source>
        <translation>叠加64点阵</translation>
    </message>
    <message>
        <source>圆角空心方框</source>
        <translation>圆角空心方框</translation>
    </message>
    <message>
        <source>圆角实心方框</source>
        <translation>圆角实心方框</translation>
    </message>
    <message>
        <source>Win8方框</source>
        <translation>Win8方框</translation>
    </message>
    <message>
        <source>切割图片显示</source>
        <translation>切割图片显示</translation>
    </message>
    <message>
        <source>曲线设置</source>
        <translation>曲线设置</translation>
    </message>
    <message>
        <source>刷新曲线</source>
        <translation>刷新曲线</translation>
    </message>
    <message>
        <source>送数据</source>
        <translation>送数据</translation>
    </message>
    <message>
        <source>送数据且刷新</source>
        <translation>送数据且刷新</translation>
    </message>
    <message>
        <source>菜单初始化</source>
        <translation>菜单初始化</translation>
    </message>
    <message>
        <source>刷新菜单显示</source>
        <translation>刷新菜单显示</translation>
    </message>
    <message>
        <source>选择菜单项</source>
        <translation>选择菜单项</translation>
    </message>
    <message>
        <source>定义菜单项</source>
        <translation>定义菜单项</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>触摸屏校准</translation>
    </message>
    <message>
        <source>触摸屏模式</source>
        <translation>触摸屏模式</translation>
    </message>
    <message>
        <source>画笔测试</source>
        <translation>画笔测试</translation>
    </message>
    <message>
        <source>按钮热区</source>
        <translation>按钮热区</translation>
    </message>
    <message>
        <source>定义按钮图标</source>
        <translation>定义按钮图标</translation>
    </message>
    <message>
        <source>图标热区</source>
        <translation>图标热区</translation>
    </message>
    <message>
        <source>组态键盘显示</source>
        <translation>组态键盘显示</translation>
    </message>
    <message>
        <source>切图热区</source>
        <translation>切图热区</translation>
    </message>
    <message>
        <source>进入终端模式</source>
        <translation>进入终端模式</translation>
    </message>
    <message>
        <source>显示批界面</source>
        <translation>显示批界面</translation>
    </message>
    <message>
        <source>设置显示方向</source>
        <translation>设置显示方向</translation>
    </message>
    <message>
        <source>传出硬件参数</source>
        <translation>传出硬件参数</translation>
    </message>
    <message>
        <source>显示硬件参数</source>
        <translation>显示硬件参数</translation>
    </message>
    <message>
        <source>显示偏移设置</source>
        <translation>显示偏移设置</translation>
    </message>
    <message>
        <source>设置背光亮度</source>
        <translation>设置背光亮度</translation>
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
        <translation>%1: x %2  y %3  宽 %4  高 %5</translation>
    </message>
    <message numerus="yes">
        <source>%n lines selected</source>
        <translation>
            <numerusform>已选中 %n 行</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quelmo::ui::FrameDragTool</name>
    <message>
        <source>drag</source>
        <translation>拖动</translation>
    </message>
    <message>
        <source>move</source>
        <translation>移动</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::GridPanel</name>
    <message>
        <source>change parameter</source>
        <translation>修改参数</translation>
    </message>
    <message>
        <source>choose</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>choose %1</source>
        <translation>选择 %1</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::LinePanel</name>
    <message>
        <source>type</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>direct edit</source>
        <translation>直接编辑</translation>
    </message>
    <message>
        <source>assist design</source>
        <translation>辅助设计</translation>
    </message>
    <message>
        <source>current code line</source>
        <translation>当前代码行</translation>
    </message>
    <message>
        <source>语法描述：</source>
        <translation>语法描述：</translation>
    </message>
    <message>
        <source>control (code line group)</source>
        <translation>控件（代码行组）</translation>
    </message>
    <message>
        <source>语句组必须以 SXY 等设置左上角坐标的语句开头</source>
        <translation>语句组必须以 SXY 等设置左上角坐标的语句开头</translation>
    </message>
    <message>
        <source>语句组必须以 SXY(0,0); 语句结尾</source>
        <translation>语句组必须以 SXY(0,0); 语句结尾</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::LineTools</name>
    <message>
        <source>Copy lines</source>
        <translation>复制行</translation>
    </message>
    <message>
        <source>Cut lines</source>
        <translation>剪切行</translation>
    </message>
    <message>
        <source>Paste lines</source>
        <translation>粘贴行</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>all clear</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>delete line</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>copy line</source>
        <translation>复制行</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>delete current line</source>
        <translation>删除当前行</translation>
    </message>
    <message>
        <source>copy current line</source>
        <translation>复制当前行</translation>
    </message>
    <message>
        <source>convert to C code</source>
        <translation>转换为 C 代码</translation>
    </message>
    <message>
        <source>是否要全部删除当前语句?</source>
        <translation>是否要全部删除当前语句？</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::LiveControl</name>
    <message>
        <source>live</source>
        <translation>实时同步</translation>
    </message>
    <message>
        <source>live: %1</source>
        <translation>实时同步：%1</translation>
    </message>
    <message>
        <source>the module received the design at %1</source>
        <translation>模块已于 %1 收到设计</translation>
    </message>
    <message>
        <source>live: on</source>
        <translation>实时同步：开</translation>
    </message>
    <message>
        <source>live: waiting to send</source>
        <translation>实时同步：等待发送</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1（%2 字节）</translation>
    </message>
    <message>
        <source>live: not sent, %1</source>
        <translation>实时同步：未发送，%1</translation>
    </message>
    <message>
        <source>live: off, %1</source>
        <translation>实时同步：已关闭，%1</translation>
    </message>
    <message>
        <source>mirroring was switched off</source>
        <translation>同步已关闭</translation>
    </message>
    <message>
        <source>the module is no longer connected</source>
        <translation>模块已断开连接</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageFlowView</name>
    <message>
        <source>page flow</source>
        <translation>页面流程</translation>
    </message>
    <message>
        <source>zone %1</source>
        <translation>区域 %1</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>菜单</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageFlowWindow</name>
    <message>
        <source>page flow</source>
        <translation>页面流程</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageOverview</name>
    <message>
        <source>page overview</source>
        <translation>页面概览</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageSearchPanel</name>
    <message>
        <source>find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>replace with</source>
        <translation>替换为</translation>
    </message>
    <message>
        <source>Find in all pages</source>
        <translation>在所有页面中查找</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>全部替换</translation>
    </message>
    <message>
        <source>matches</source>
        <translation>匹配项</translation>
    </message>
    <message>
        <source>page</source>
        <translation>页</translation>
    </message>
    <message>
        <source>line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>语句</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>page %1: %2</source>
        <translation>第 %1 页：%2</translation>
    </message>
    <message>
        <source>replace all</source>
        <translation>全部替换</translation>
    </message>
    <message>
        <source>%1 replaced on %2 pages.</source>
        <translation>已在 %2 个页面中替换 %1 处。</translation>
    </message>
    <message>
        <source>Not changed:</source>
        <translation>未更改：</translation>
    </message>
    <message>
        <source>the replacement holds characters GBK cannot hold</source>
        <translation>替换文本含有 GBK 无法表示的字符</translation>
    </message>
    <message>
        <source>the page would hold bytes that are not GBK text</source>
        <translation>页面将含有不是 GBK 文本的字节</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Ruler</name>
    <message>
        <source>ruler along the top</source>
        <translation>顶部标尺</translation>
    </message>
    <message>
        <source>ruler along the left</source>
        <translation>左侧标尺</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::StatementHelp</name>
    <message>
        <source>语法描述:</source>
        <translation>语法描述:</translation>
    </message>
    <message>
        <source>参数:</source>
        <translation>参数:</translation>
    </message>
    <message>
        <source>备注:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>左上角x坐标</source>
        <translation>左上角x坐标</translation>
    </message>
    <message>
        <source>左上角y坐标</source>
        <translation>左上角y坐标</translation>
    </message>
    <message>
        <source>右边界</source>
        <translation>右边界</translation>
    </message>
    <message>
        <source>要显示的字符串</source>
        <translation>要显示的字符串</translation>
    </message>
    <message>
        <source>颜色号</source>
        <translation>颜色号</translation>
    </message>
    <message>
        <source>限制的右边框X位置,可省</source>
        <translation>限制的右边框X位置,可省</translation>
    </message>
    <message>
        <source>段落右边结束X坐标</source>
        <translation>段落右边结束X坐标</translation>
    </message>
    <message>
        <source>行间距</source>
        <translation>行间距</translation>
    </message>
    <message>
        <source>第几幅图片</source>
        <translation>第几幅图片</translation>
    </message>
    <message>
        <source>右下角x坐标</source>
        <translation>右下角x坐标</translation>
    </message>
    <message>
        <source>右下角y坐标</source>
        <translation>右下角y坐标</translation>
    </message>
    <message>
        <source>圆心x坐标</source>
        <translation>圆心x坐标</translation>
    </message>
    <message>
        <source>圆心y坐标</source>
        <translation>圆心y坐标</translation>
    </message>
    <message>
        <source>半径</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>x坐标</source>
        <translation>x坐标</translation>
    </message>
    <message>
        <source>y坐标</source>
        <translation>y坐标</translation>
    </message>
    <message>
        <source>这幅图片横向有几个图标</source>
        <translation>这幅图片横向有几个图标</translation>
    </message>
    <message>
        <source>这幅图片纵向有几个图标</source>
        <translation>这幅图片纵向有几个图标</translation>
    </message>
    <message>
        <source>显示第几个图标(编号先横后竖，从0开始依次编号)</source>
        <translation>显示第几个图标(编号先横后竖，从0开始依次编号)</translation>
    </message>
    <message>
        <source>背景图序号，每个界面允许8个背景图，0~7</source>
        <translation>背景图序号，每个界面允许8个背景图，0~7</translation>
    </message>
    <message>
        <source>圆角半径</source>
        <translation>圆角半径</translation>
    </message>
    <message>
        <source>方案号(1~9)</source>
        <translation>方案号(1~9)</translation>
    </message>
    <message>
        <source>图片切割原点X坐标</source>
        <translation>图片切割原点X坐标</translation>
    </message>
    <message>
        <source>图片切割原点Y坐标</source>
        <translation>图片切割原点Y坐标</translation>
    </message>
    <message>
        <source>切割区域宽度</source>
        <translation>切割区域宽度</translation>
    </message>
    <message>
        <source>切割区域高度</source>
        <translation>切割区域高度</translation>
    </message>
    <message>
        <source>曲线横向每个格宽度</source>
        <translation>曲线横向每个格宽度</translation>
    </message>
    <message>
        <source>曲线纵向有多少个格</source>
        <translation>曲线纵向有多少个格</translation>
    </message>
    <message>
        <source>横向有多少格</source>
        <translation>横向有多少格</translation>
    </message>
    <message>
        <source>每个格子的高度</source>
        <translation>每个格子的高度</translation>
    </message>
    <message>
        <source>菜单的总宽</source>
        <translation>菜单的总宽</translation>
    </message>
    <message>
        <source>每行菜单的高</source>
        <translation>每行菜单的高</translation>
    </message>
    <message>
        <source>图标的高度和宽度</source>
        <translation>图标的高度和宽度</translation>
    </message>
    <message>
        <source>图标距左边框的距离</source>
        <translation>图标距左边框的距离</translation>
    </message>
    <message>
        <source>菜单文字距左边框的距离</source>
        <translation>菜单文字距左边框的距离</translation>
    </message>
    <message>
        <source>使用何等点阵显示汉字，只能是16、24、32汉字点数值</source>
        <translation>使用何等点阵显示汉字，只能是16、24、32汉字点数值</translation>
    </message>
    <message>
        <source>预留</source>
        <translation>预留</translation>
    </message>
    <message>
        <source>菜单项数</source>
        <translation>菜单项数</translation>
    </message>
    <message>
        <source>存放菜单自相的批界面页号</source>
        <translation>存放菜单子项的批界面页号</translation>
    </message>
    <message>
        <source>预留，设置为1即可</source>
        <translation>预留，设置为1即可</translation>
    </message>
    <message>
        <source>菜单项，第一项对应的编号为0</source>
        <translation>菜单项，第一项对应的编号为0</translation>
    </message>
    <message>
        <source>菜单子项对应的图标图片号</source>
        <translation>菜单子项对应的图标图片号</translation>
    </message>
    <message>
        <source>菜单子项标题</source>
        <translation>菜单子项标题</translation>
    </message>
    <message>
        <source>触摸屏X方向分辨率</source>
        <translation>触摸屏X方向分辨率</translation>
    </message>
    <message>
        <source>触摸屏y方向分辨率</source>
        <translation>触摸屏y方向分辨率</translation>
    </message>
    <message>
        <source>画笔颜色，=255表示关闭画笔</source>
        <translation>画笔颜色，=255表示关闭画笔</translation>
    </message>
    <message>
        <source>按钮键码</source>
        <translation>按钮键码</translation>
    </message>
    <message>
        <source>按钮图标集对应的图片号</source>
        <translation>按钮图标集对应的图片号</translation>
    </message>
    <message>
        <source>图标集横向有几个图标</source>
        <translation>图标集横向有几个图标</translation>
    </message>
    <message>
        <source>图标集纵向有几个图标</source>
        <translation>图标集纵向有几个图标</translation>
    </message>
    <message>
        <source>未按下时的图标序号</source>
        <translation>未按下时的图标序号</translation>
    </message>
    <message>
        <source>按下时的图标序号</source>
        <translation>按下时的图标序号</translation>
    </message>
    <message>
        <source>字符的显示大小，必须是16/24/32/48/64</source>
        <translation>字符的显示大小，必须是16/24/32/48/64</translation>
    </message>
    <message>
        <source>缓冲区的右侧X坐标</source>
        <translation>缓冲区的右侧X坐标</translation>
    </message>
    <message>
        <source>显示颜色</source>
        <translation>显示颜色</translation>
    </message>
    <message>
        <source>切图区域宽度</source>
        <translation>切图区域宽度</translation>
    </message>
    <message>
        <source>切图区域高度</source>
        <translation>切图区域高度</translation>
    </message>
    <message>
        <source>未按下时，BPIC定义的背景图号</source>
        <translation>未按下时，BPIC定义的背景图号</translation>
    </message>
    <message>
        <source>按下时，BPIC定义的背景图号</source>
        <translation>按下时，BPIC定义的背景图号</translation>
    </message>
    <message>
        <source>批界面编号</source>
        <translation>批界面编号</translation>
    </message>
    <message>
        <source>0~3对应4个方向</source>
        <translation>0~3对应4个方向</translation>
    </message>
    <message>
        <source>以m号字在(x1,y1)~(x2,y1+m) 这个方框内以c为前景绘制字符串,可设置居左,居右还是居中;背景色使用SBC语句指定</source>
        <translation>以m号字在(x1,y1)~(x2,y1+m) 这个方框内以c为前景绘制字符串,可设置居左,居右还是居中;背景色使用SBC语句指定</translation>
    </message>
    <message>
        <source>以m号字在(x1,y1)~(x2,y1+m) 这个方框内以c为前景,pn号背景图为背景绘制字符串,可设置居左,居右还是居中</source>
        <translation>以m号字在(x1,y1)~(x2,y1+m) 这个方框内以c为前景,pn号背景图为背景绘制字符串,可设置居左,居右还是居中</translation>
    </message>
    <message>
        <source>本语句是模拟显示</source>
        <translation>本语句是模拟显示</translation>
    </message>
    <message>
        <source>n：曲线的数据点（0~255），其中128代表曲线的中线 ；Q0代表振幅最高，在最上面；Q128在中间，Q255代表振幅最低在最下面</source>
        <translation>n：曲线的数据点（0~255），其中128代表曲线的中线 ；Q0代表振幅最高，在最上面；Q128在中间，Q255代表振幅最低在最下面</translation>
    </message>
    <message>
        <source>此语句辅助设计无处理</source>
        <translation>此语句辅助设计无处理</translation>
    </message>
    <message>
        <source>无模拟显示</source>
        <translation>无模拟显示</translation>
    </message>
    <message>
        <source>字体号,可以是12,16,24,32,48,64</source>
        <translation>字体号,可以是12,16,24,32,48,64</translation>
    </message>
    <message>
        <source>=0</source>
        <translation>=0</translation>
    </message>
    <message>
        <source>0~65535</source>
        <translation>0~65535</translation>
    </message>
    <message>
        <source>为</source>
        <translation>为</translation>
    </message>
    <message>
        <source>=0关闭触摸反馈；=1</source>
        <translation>=0关闭触摸反馈；=1</translation>
    </message>
    <message>
        <source>区域编号</source>
        <translation>区域编号</translation>
    </message>
    <message>
        <source>显示类型;=0</source>
        <translation>显示类型;=0</translation>
    </message>
    <message>
        <source>缓冲区的字符长度</source>
        <translation>缓冲区的字符长度</translation>
    </message>
    <message>
        <source>输入模式</source>
        <translation>输入模式</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>【曲线为模拟显示】xn*xp 即为曲线控件的总宽度，总宽度不能超过400点（早期的版本时256点）；yp*yn是曲线控件的总高度，总高度不能超过255点；</source>
        <translation>【曲线为模拟显示】xn*xp 即为曲线控件的总宽度，总宽度不能超过400点（早期的版本是256点）；yp*yn是曲线控件的总高度，总高度不能超过255点；</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Teditcmdform</name>
    <message>
        <source>assist design</source>
        <translation>辅助设计</translation>
    </message>
    <message>
        <source>preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>switch screen</source>
        <translation>切换屏幕</translation>
    </message>
    <message>
        <source>end group design</source>
        <translation>结束组设计</translation>
    </message>
    <message>
        <source>add %1</source>
        <translation>添加 %1</translation>
    </message>
    <message>
        <source>切换横屏</source>
        <translation>切换横屏</translation>
    </message>
    <message>
        <source>切换竖屏</source>
        <translation>切换竖屏</translation>
    </message>
    <message>
        <source>simulate display</source>
        <translation>模拟显示</translation>
    </message>
    <message>
        <source>run command</source>
        <translation>运行指令</translation>
    </message>
    <message>
        <source>end design</source>
        <translation>结束设计</translation>
    </message>
    <message>
        <source>import command</source>
        <translation>导入指令</translation>
    </message>
    <message>
        <source>reflash</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Save screen as PNG</source>
        <translation>屏幕另存为 PNG</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::TouchLogPanel</name>
    <message>
        <source>touch log</source>
        <translation>触摸记录</translation>
    </message>
    <message>
        <source>back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>第 %1 页</translation>
    </message>
    <message>
        <source>design</source>
        <translation>设计</translation>
    </message>
    <message>
        <source>%1, input &quot;%2&quot;</source>
        <translation>%1，输入 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>无动作</translation>
    </message>
    <message>
        <source>page %1 (empty)</source>
        <translation>第 %1 页（空）</translation>
    </message>
    <message>
        <source>&apos;%1&apos;, input %2</source>
        <translation>&apos;%1&apos;，输入 %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; refused, input %2</source>
        <translation>&apos;%1&apos; 被拒绝，输入 %2</translation>
    </message>
    <message>
        <source>back, input %1</source>
        <translation>退格，输入 %1</translation>
    </message>
    <message>
        <source>clear, input %1</source>
        <translation>清除，输入 %1</translation>
    </message>
    <message>
        <source>input done, %1</source>
        <translation>输入完成，%1</translation>
    </message>
    <message>
        <source>released outside, nothing</source>
        <translation>在区域外松开，无动作</translation>
    </message>
    <message>
        <source>zone %1, key %2: %3</source>
        <translation>区域 %1，键码 %2：%3</translation>
    </message>
    <message>
        <source> (input box %1,%2 to %3,%4)</source>
        <translation>（输入框 %1,%2 至 %3,%4）</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tpjmform</name>
    <message>
        <source>overview</source>
        <translation>概览</translation>
    </message>
    <message>
        <source>preview page</source>
        <translation>预览页面</translation>
    </message>
    <message>
        <source>page</source>
        <translation>页号</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>The page holds characters the module&apos;s character set (GBK) cannot show; it was not saved.</source>
        <translation>页面含有模块字符集（GBK）无法显示的字符，未保存。</translation>
    </message>
    <message>
        <source>Not imported, the text is %1 bytes or longer: page %2</source>
        <translation>未导入，文本达到或超过 %1 字节：第 %2 页</translation>
    </message>
    <message>
        <source>page %1 (%2)</source>
        <translation>第 %1 页（%2）</translation>
    </message>
    <message>
        <source>Not imported, the file could not be read: %1</source>
        <translation>未导入，无法读取文件：%1</translation>
    </message>
    <message>
        <source>CLS</source>
        <translation>CLS</translation>
    </message>
    <message>
        <source>clear screen</source>
        <translation>清屏</translation>
    </message>
    <message>
        <source>BL</source>
        <translation>BL</translation>
    </message>
    <message>
        <source>max. brightness</source>
        <translation>最大亮度</translation>
    </message>
    <message>
        <source>TP</source>
        <translation>TP</translation>
    </message>
    <message>
        <source>calibrate touch screen</source>
        <translation>校准触摸屏</translation>
    </message>
    <message>
        <source>draw</source>
        <translation>绘图</translation>
    </message>
    <message>
        <source>touch screen drawing test</source>
        <translation>触摸屏绘图测试</translation>
    </message>
    <message>
        <source>INF</source>
        <translation>INF</translation>
    </message>
    <message>
        <source>display current touch screen info</source>
        <translation>显示当前触摸屏信息</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>display first image in SD card</source>
        <translation>显示 SD 卡中的第一张图片</translation>
    </message>
    <message>
        <source>TERM</source>
        <translation>TERM</translation>
    </message>
    <message>
        <source>enter into terminal mode</source>
        <translation>进入终端模式</translation>
    </message>
    <message>
        <source>您没有预先点击批界面序号按钮,已确定修改的批界面编号,当前语句属于临时使用,无法存储!</source>
        <translation>您没有预先点击批界面序号按钮,已确定修改的批界面编号,当前语句属于临时使用,无法存储!</translation>
    </message>
    <message>
        <source>保存失败!语句超过1024字节,请减少!</source>
        <translation>保存失败!语句超过1024字节,请减少!</translation>
    </message>
    <message>
        <source>导入老版本批界面数据将清除现在正在设计的所有批界面数据,请确定是否继续导入老版本数据!</source>
        <translation>导入老版本批界面数据将清除现在正在设计的所有批界面数据,请确定是否继续导入老版本数据!</translation>
    </message>
    <message>
        <source>bath interface edit /command </source>
        <translation>批界面编辑 / 指令 </translation>
    </message>
    <message>
        <source>batch interface list</source>
        <translation>批界面列表</translation>
    </message>
    <message>
        <source>port send</source>
        <translation>串口发送</translation>
    </message>
    <message>
        <source>save to batch interface</source>
        <translation>保存到批界面</translation>
    </message>
    <message>
        <source>import code to assist design for further design</source>
        <translation>导入代码到辅助设计继续设计</translation>
    </message>
    <message>
        <source>old</source>
        <translation>旧版</translation>
    </message>
    <message>
        <source>import old verion batch interface data</source>
        <translation>导入旧版本批界面数据</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>create c code from current command</source>
        <translation>由当前指令生成 C 代码</translation>
    </message>
    <message>
        <source>page flow</source>
        <translation>页面流程</translation>
    </message>
    <message>
        <source>show which page leads to which</source>
        <translation>显示页面之间的跳转关系</translation>
    </message>
    <message>
        <source>choose old GPU folder/scr/page1.str data file</source>
        <translation>选择旧 GPU 文件夹/scr/page1.str 数据文件</translation>
    </message>
    <message>
        <source>老格式数据 (page1.str Page1.str PAGE1.STR)</source>
        <translation>老格式数据 (page1.str Page1.str PAGE1.STR)</translation>
    </message>
    <message>
        <source>rxmemo</source>
        <translation>接收区</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tselascform</name>
    <message>
        <source>choose chars or page</source>
        <translation>选择字符或页面</translation>
    </message>
    <message>
        <source>choose chars</source>
        <translation>选择字符</translation>
    </message>
    <message>
        <source>click touch buton, add follow chars into input buffer</source>
        <translation>点击触摸按钮，将下列字符加入输入缓冲区</translation>
    </message>
    <message>
        <source>space</source>
        <translation>空格</translation>
    </message>
    <message>
        <source>choose iamge</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>click touch button, jump to select page</source>
        <translation>点击触摸按钮，跳转到所选页面</translation>
    </message>
    <message>
        <source>can also be the three controls below</source>
        <translation>也可以是下面三个控制键</translation>
    </message>
    <message>
        <source>back (back)</source>
        <translation>退格 (back)</translation>
    </message>
    <message>
        <source>clear (CE)</source>
        <translation>清除 (CE)</translation>
    </message>
    <message>
        <source>input done(CR)</source>
        <translation>输入完成 (CR)</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tselcolorform</name>
    <message>
        <source>choose color</source>
        <translation>选择颜色</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>注意：</translation>
    </message>
    <message>
        <source>64 quick color number color, will change when scc run, so choose corresponding color no.</source>
        <translation>64 个快捷颜色号的颜色在运行 SCC 后会改变，请选择对应的颜色号。</translation>
    </message>
    <message>
        <source>color no change by scc code sequence, so current color may not the real color!</source>
        <translation>颜色号的颜色随 SCC 指令序列改变，当前颜色可能不是实际颜色！</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tselpicform</name>
    <message>
        <source>choose image</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>note:choose image is to use image file in pic folder, not complied image data, so only consistant after compile</source>
        <translation>注意：选择图片使用的是 pic 文件夹中的图片文件，而不是编译后的图片数据，因此编译后才一致</translation>
    </message>
    <message>
        <source>reflash</source>
        <translation>刷新</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::WorkKeeper</name>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>The program ended last time without saving your work: %1. Restore it? (No discards it.)</source>
        <translation>程序上次结束时没有保存您的工作：%1。要恢复吗？（选“否”将丢弃。）</translation>
    </message>
    <message>
        <source>the design in the assist design editor</source>
        <translation>辅助设计编辑器中的设计</translation>
    </message>
    <message>
        <source>the text of the batch interface editor</source>
        <translation>批界面编辑器中的文本</translation>
    </message>
</context>
</TS>
