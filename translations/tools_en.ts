<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>not in this run</source>
        <translation>not in this run</translation>
    </message>
    <message>
        <source>same as the module</source>
        <translation>same as the module</translation>
    </message>
    <message>
        <source>differs from the module</source>
        <translation>differs from the module</translation>
    </message>
    <message>
        <source>done</source>
        <translation>done</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::ProblemPanel</name>
    <message>
        <source>Problems</source>
        <translation>Problems</translation>
    </message>
    <message>
        <source>severity</source>
        <translation>severity</translation>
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
        <source>problem</source>
        <translation>problem</translation>
    </message>
    <message>
        <source>error</source>
        <translation>error</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>Problems: %1 errors, %2 warnings</source>
        <translation>Problems: %1 errors, %2 warnings</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tccodeform</name>
    <message>
        <source>C code generate</source>
        <translation>C code generate</translation>
    </message>
    <message>
        <source>GPU code</source>
        <translation>GPU code</translation>
    </message>
    <message>
        <source>Chinese convert method</source>
        <translation>Chinese convert method</translation>
    </message>
    <message>
        <source>standard GB2312 chinese (for editor which support GB2312)</source>
        <translation>standard GB2312 chinese (for editor which support GB2312)</translation>
    </message>
    <message>
        <source>Hex Convert chinese (for editor only support unicode)</source>
        <translation>Hex Convert chinese (for editor only support unicode)</translation>
    </message>
    <message>
        <source>Code method</source>
        <translation>Code method</translation>
    </message>
    <message>
        <source>standard c code</source>
        <translation>standard c code</translation>
    </message>
    <message>
        <source>arduino code</source>
        <translation>arduino code</translation>
    </message>
    <message>
        <source>force single line code</source>
        <translation>force single line code</translation>
    </message>
    <message>
        <source>convert to c</source>
        <translation>convert to c</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>Convert method</source>
        <translation>Convert method</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tcommconform</name>
    <message>
        <source>Auto search</source>
        <translation>Auto search</translation>
    </message>
    <message>
        <source>Error detect</source>
        <translation>Error detect</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Connecting, wait...</source>
        <translation>Connecting, wait...</translation>
    </message>
    <message>
        <source>When connected, not force to use 115200 which only used for sending data on low speed.</source>
        <translation>When connected, not force to use 115200 which only used for sending data on low speed.</translation>
    </message>
    <message>
        <source>serial port connect</source>
        <translation>serial port connect</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>connection log</source>
        <translation>connection log</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>delay</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>Auto connect</translation>
    </message>
    <message>
        <source>Advanced setup</source>
        <translation>Advanced setup</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Low speed but more stable on large delay, default 3, range 3-15</source>
        <translation>Low speed but more stable on large delay, default 3, range 3-15</translation>
    </message>
    <message>
        <source>Please use PL2303, ch340, ft232 IC USBTTL cable!</source>
        <translation>Please use PL2303, ch340, ft232 IC USBTTL cable!</translation>
    </message>
    <message>
        <source>断开</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>手动连接</source>
        <translation>Manual connect</translation>
    </message>
    <message>
        <source>连接日志:</source>
        <translation>Connection log:</translation>
    </message>
    <message>
        <source>发送:%1</source>
        <translation>Sent: %1</translation>
    </message>
    <message>
        <source>测试%1 @ %2</source>
        <translation>Testing %1 @ %2</translation>
    </message>
    <message>
        <source>连接不上!</source>
        <translation>Cannot connect!</translation>
    </message>
    <message>
        <source>%1连接不上!</source>
        <translation>%1: cannot connect!</translation>
    </message>
    <message>
        <source>发现串口屏!</source>
        <translation>Serial screen module found!</translation>
    </message>
    <message>
        <source>没有发现串口屏!</source>
        <translation>No serial screen module found!</translation>
    </message>
    <message>
        <source>强制串口到115200传输!</source>
        <translation>Port forced to 115200 for the transfer!</translation>
    </message>
    <message>
        <source>串口连接已断开!</source>
        <translation>The serial connection is lost!</translation>
    </message>
    <message>
        <source>串口%1已断开,连接已关闭。请检查连接线后重新连接串口屏!</source>
        <translation>Port %1 is gone and the connection is closed. Check the cable and connect the serial screen module again!</translation>
    </message>
    <message>
        <source>请先关闭串口!</source>
        <translation>Close the serial port first!</translation>
    </message>
    <message>
        <source>未发现该串口连接有Veltra串口屏!</source>
        <translation>No Veltra serial screen module found on this port!</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tnewprjform</name>
    <message>
        <source>create a new project file</source>
        <translation>create a new project file</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>project file:</source>
        <translation>project file:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>choose a project data file</source>
        <translation>choose a project data file</translation>
    </message>
    <message>
        <source>create</source>
        <translation>create</translation>
    </message>
    <message>
        <source>GPU数据文件 (*.gpu)</source>
        <translation>GPU data files (*.gpu)</translation>
    </message>
    <message>
        <source>工程名为空</source>
        <translation>The project name is empty</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tprjiniform</name>
    <message>
        <source>save</source>
        <translation>save</translation>
    </message>
    <message>
        <source>project file parameter setup</source>
        <translation>project file parameter setup</translation>
    </message>
    <message>
        <source>parameter name</source>
        <translation>parameter name</translation>
    </message>
    <message>
        <source>value</source>
        <translation>value</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>波特率设置不正确,保存失败!</source>
        <translation>The baud rate is not valid; nothing was saved!</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tpymbform</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The texts hold characters that GBK cannot store; the module could not show them. Remove them and try again.</source>
        <translation>The texts hold characters that GBK cannot store; the module could not show them. Remove them and try again.</translation>
    </message>
    <message>
        <source>input method code table configure</source>
        <translation>input method code table configure</translation>
    </message>
    <message>
        <source>error code</source>
        <translation>error code</translation>
    </message>
    <message>
        <source>generate code table file</source>
        <translation>generate code table file</translation>
    </message>
    <message>
        <source>download(320x240) configure text and image resources</source>
        <translation>download(320x240) configure text and image resources</translation>
    </message>
    <message>
        <source>%1 文件没有下载成功,请重新启动下载.</source>
        <translation>%1 was not downloaded. Please start the download again.</translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation>Download complete</translation>
    </message>
    <message>
        <source>No server is set for downloads. Use the 320 x 240 key configuration and keyboard pictures that come with the program?</source>
        <translation>No server is set for downloads. Use the 320 x 240 key configuration and keyboard pictures that come with the program?</translation>
    </message>
    <message>
        <source>The key configuration is loaded and the keyboard pictures are in the picture folder.</source>
        <translation>The key configuration is loaded and the keyboard pictures are in the picture folder.</translation>
    </message>
    <message>
        <source>the code table line for &quot;%1&quot; has more than 1530 characters</source>
        <translation>the code table line for &quot;%1&quot; has more than 1530 characters</translation>
    </message>
    <message>
        <source>the input method table would be %1 bytes; its 16-bit offsets reach 65535 at most</source>
        <translation>the input method table would be %1 bytes; its 16-bit offsets reach 65535 at most</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tsyncform</name>
    <message>
        <source>start sync</source>
        <translation>start sync</translation>
    </message>
    <message>
        <source>upload 24-64 small font library</source>
        <translation>upload 24-64 small font library</translation>
    </message>
    <message>
        <source>upload page info</source>
        <translation>upload page info</translation>
    </message>
    <message>
        <source>upload image info</source>
        <translation>upload image info</translation>
    </message>
    <message>
        <source>force to save</source>
        <translation>force to save</translation>
    </message>
    <message>
        <source>stop transmission</source>
        <translation>stop transmission</translation>
    </message>
    <message>
        <source>data upload/sync</source>
        <translation>data upload/sync</translation>
    </message>
    <message>
        <source>status</source>
        <translation>status</translation>
    </message>
    <message>
        <source>upload log</source>
        <translation>upload log</translation>
    </message>
    <message>
        <source>auto all data sync</source>
        <translation>auto all data sync</translation>
    </message>
    <message>
        <source>The flash image could not be built whole, so nothing was uploaded.</source>
        <translation>The flash image could not be built whole, so nothing was uploaded.</translation>
    </message>
</context>
</TS>
