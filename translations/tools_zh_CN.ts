<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>not in this run</source>
        <translation>不在本次传输中</translation>
    </message>
    <message>
        <source>same as the module</source>
        <translation>与模块相同</translation>
    </message>
    <message>
        <source>differs from the module</source>
        <translation>与模块不同</translation>
    </message>
    <message>
        <source>done</source>
        <translation>已完成</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::ProblemPanel</name>
    <message>
        <source>Problems</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>severity</source>
        <translation>严重程度</translation>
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
        <source>problem</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Problems: %1 errors, %2 warnings</source>
        <translation>问题: %1 个错误，%2 个警告</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tccodeform</name>
    <message>
        <source>C code generate</source>
        <translation>生成 C 代码</translation>
    </message>
    <message>
        <source>GPU code</source>
        <translation>GPU 代码</translation>
    </message>
    <message>
        <source>Chinese convert method</source>
        <translation>汉字转换方式</translation>
    </message>
    <message>
        <source>standard GB2312 chinese (for editor which support GB2312)</source>
        <translation>标准 GB2312 汉字（用于支持 GB2312 的编辑器）</translation>
    </message>
    <message>
        <source>Hex Convert chinese (for editor only support unicode)</source>
        <translation>汉字转为十六进制（用于只支持 Unicode 的编辑器）</translation>
    </message>
    <message>
        <source>Code method</source>
        <translation>代码类型</translation>
    </message>
    <message>
        <source>standard c code</source>
        <translation>标准 C 代码</translation>
    </message>
    <message>
        <source>arduino code</source>
        <translation>Arduino 代码</translation>
    </message>
    <message>
        <source>force single line code</source>
        <translation>强制单行代码</translation>
    </message>
    <message>
        <source>convert to c</source>
        <translation>转换为 C</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Convert method</source>
        <translation>转换方式</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tcommconform</name>
    <message>
        <source>Auto search</source>
        <translation>自动搜索</translation>
    </message>
    <message>
        <source>Error detect</source>
        <translation>错误检测</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Connecting, wait...</source>
        <translation>正在连接，请稍候...</translation>
    </message>
    <message>
        <source>When connected, not force to use 115200 which only used for sending data on low speed.</source>
        <translation>连接后不强制使用 115200（仅用于低速发送数据）。</translation>
    </message>
    <message>
        <source>serial port connect</source>
        <translation>串口连接</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>connection log</source>
        <translation>连接日志</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>延时</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>自动连接</translation>
    </message>
    <message>
        <source>Advanced setup</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Low speed but more stable on large delay, default 3, range 3-15</source>
        <translation>延时越大越稳定，但速度越慢；默认 3，范围 3-15</translation>
    </message>
    <message>
        <source>Please use PL2303, ch340, ft232 IC USBTTL cable!</source>
        <translation>请使用 PL2303、CH340、FT232 芯片的 USB 转 TTL 线！</translation>
    </message>
    <message>
        <source>断开</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>手动连接</source>
        <translation>手动连接</translation>
    </message>
    <message>
        <source>连接日志:</source>
        <translation>连接日志:</translation>
    </message>
    <message>
        <source>发送:%1</source>
        <translation>发送:%1</translation>
    </message>
    <message>
        <source>测试%1 @ %2</source>
        <translation>测试%1 @ %2</translation>
    </message>
    <message>
        <source>连接不上!</source>
        <translation>连接不上!</translation>
    </message>
    <message>
        <source>%1连接不上!</source>
        <translation>%1连接不上!</translation>
    </message>
    <message>
        <source>发现串口屏!</source>
        <translation>发现串口屏!</translation>
    </message>
    <message>
        <source>没有发现串口屏!</source>
        <translation>没有发现串口屏!</translation>
    </message>
    <message>
        <source>强制串口到115200传输!</source>
        <translation>强制串口到115200传输!</translation>
    </message>
    <message>
        <source>串口连接已断开!</source>
        <translation>串口连接已断开!</translation>
    </message>
    <message>
        <source>串口%1已断开,连接已关闭。请检查连接线后重新连接串口屏!</source>
        <translation>串口%1已断开,连接已关闭。请检查连接线后重新连接串口屏!</translation>
    </message>
    <message>
        <source>请先关闭串口!</source>
        <translation>请先关闭串口!</translation>
    </message>
    <message>
        <source>未发现该串口连接有Veltra串口屏!</source>
        <translation>未发现该串口连接有Veltra串口屏!</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tnewprjform</name>
    <message>
        <source>create a new project file</source>
        <translation>新建工程文件</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>project file:</source>
        <translation>工程文件:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>choose a project data file</source>
        <translation>选择工程数据文件</translation>
    </message>
    <message>
        <source>create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>GPU数据文件 (*.gpu)</source>
        <translation>GPU数据文件 (*.gpu)</translation>
    </message>
    <message>
        <source>工程名为空</source>
        <translation>工程名为空</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tprjiniform</name>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>project file parameter setup</source>
        <translation>工程文件参数设置</translation>
    </message>
    <message>
        <source>parameter name</source>
        <translation>参数名</translation>
    </message>
    <message>
        <source>value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>保存成功!</translation>
    </message>
    <message>
        <source>波特率设置不正确,保存失败!</source>
        <translation>波特率设置不正确,保存失败!</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tpymbform</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The texts hold characters that GBK cannot store; the module could not show them. Remove them and try again.</source>
        <translation>文本中有 GBK 无法保存的字符，模块无法显示。请删除后重试。</translation>
    </message>
    <message>
        <source>input method code table configure</source>
        <translation>输入法码表配置</translation>
    </message>
    <message>
        <source>error code</source>
        <translation>错误信息</translation>
    </message>
    <message>
        <source>generate code table file</source>
        <translation>生成码表文件</translation>
    </message>
    <message>
        <source>download(320x240) configure text and image resources</source>
        <translation>下载 (320x240) 配置文本和图片资源</translation>
    </message>
    <message>
        <source>%1 文件没有下载成功,请重新启动下载.</source>
        <translation>%1 文件没有下载成功,请重新启动下载.</translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation>下载完成</translation>
    </message>
    <message>
        <source>No server is set for downloads. Use the 320 x 240 key configuration and keyboard pictures that come with the program?</source>
        <translation>未设置下载服务器。是否使用程序自带的 320 x 240 按键配置和键盘图片？</translation>
    </message>
    <message>
        <source>The key configuration is loaded and the keyboard pictures are in the picture folder.</source>
        <translation>按键配置已载入，键盘图片已放入图片文件夹。</translation>
    </message>
    <message>
        <source>the code table line for &quot;%1&quot; has more than 1530 characters</source>
        <translation>码表中“%1”一行超过 1530 个字符</translation>
    </message>
    <message>
        <source>the input method table would be %1 bytes; its 16-bit offsets reach 65535 at most</source>
        <translation>输入法码表将有 %1 字节，而其 16 位偏移最大只能到 65535</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tsyncform</name>
    <message>
        <source>start sync</source>
        <translation>开始同步</translation>
    </message>
    <message>
        <source>upload 24-64 small font library</source>
        <translation>上传 24-64 点阵小字库</translation>
    </message>
    <message>
        <source>upload page info</source>
        <translation>上传页面数据</translation>
    </message>
    <message>
        <source>upload image info</source>
        <translation>上传图片数据</translation>
    </message>
    <message>
        <source>force to save</source>
        <translation>强制保存</translation>
    </message>
    <message>
        <source>stop transmission</source>
        <translation>停止传输</translation>
    </message>
    <message>
        <source>data upload/sync</source>
        <translation>数据上传/同步</translation>
    </message>
    <message>
        <source>status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>upload log</source>
        <translation>上传日志</translation>
    </message>
    <message>
        <source>auto all data sync</source>
        <translation>全部数据自动同步</translation>
    </message>
    <message>
        <source>The flash image could not be built whole, so nothing was uploaded.</source>
        <translation>无法完整生成闪存映像，因此没有上传任何数据。</translation>
    </message>
</context>
</TS>
