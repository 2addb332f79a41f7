<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>engine</name>
    <message>
        <source>请先关闭串口!</source>
        <translation>Close the serial port first!</translation>
    </message>
    <message>
        <source>发现串口屏!</source>
        <translation>Module found!</translation>
    </message>
    <message>
        <source>没有发现串口屏!</source>
        <translation>No module found!</translation>
    </message>
    <message>
        <source>连接不上!</source>
        <translation>Cannot connect!</translation>
    </message>
    <message>
        <source>未发现该串口连接有Veltra串口屏!</source>
        <translation>No Veltra module found on this serial port!</translation>
    </message>
    <message>
        <source>强制串口到115200传输!</source>
        <translation>Serial port forced to 115200 baud!</translation>
    </message>
    <message>
        <source>连接日志:</source>
        <translation>Connection log:</translation>
    </message>
    <message>
        <source>错误检测是指无法正常连通的情况下,看屏显示信息确认发送是否正常,以及看连接日志的反馈确认接受是否正常的一种检测手段,点击OK后开始检测!</source>
        <translation>Error detection is for when no connection can be made: the text shown on the module tells whether sending works, and the connection log tells whether receiving works. Click OK to start the detection!</translation>
    </message>
    <message>
        <source>请先连接串口液晶屏再发送指令!</source>
        <translation>Connect the serial LCD module before sending commands!</translation>
    </message>
    <message>
        <source>命令已经超出串口屏缓冲区，后面的指令可能无法正确执行!</source>
        <translation>The commands exceed the module&apos;s buffer; the commands after that point may not run correctly!</translation>
    </message>
    <message>
        <source>串口屏未连接!</source>
        <translation>Module not connected!</translation>
    </message>
    <message>
        <source>非连线编辑</source>
        <translation>Offline editing</translation>
    </message>
    <message>
        <source>串口连接已断开!</source>
        <translation>The serial connection was lost!</translation>
    </message>
    <message>
        <source>no module is connected</source>
        <translation>no module is connected</translation>
    </message>
    <message>
        <source>the screen size must be 1..999 on each side</source>
        <translation>the screen size must be 1..999 on each side</translation>
    </message>
    <message>
        <source>cannot name the pseudo-terminal</source>
        <translation>cannot name the pseudo-terminal</translation>
    </message>
    <message>
        <source>cannot create an event</source>
        <translation>cannot create an event</translation>
    </message>
    <message>
        <source>此串口已经打开</source>
        <translation>This serial port is already open</translation>
    </message>
    <message>
        <source>打开串口出错</source>
        <translation>Error opening the serial port</translation>
    </message>
    <message>
        <source>此串口不存在或被占用</source>
        <translation>The port does not exist or is in use</translation>
    </message>
    <message>
        <source>初始化缓冲区出错</source>
        <translation>Error initialising the buffers</translation>
    </message>
    <message>
        <source>无法创建事件</source>
        <translation>Cannot create an event</translation>
    </message>
    <message>
        <source>无法创建读线程</source>
        <translation>Cannot create the read thread</translation>
    </message>
    <message>
        <source>无法创建写线程</source>
        <translation>Cannot create the write thread</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>Upload complete!</translation>
    </message>
    <message>
        <source>上传完成! 您修改了串口屏的内存分区配置，需要重启(断电)配置才能生效！</source>
        <translation>Upload complete! You changed the module&apos;s memory partitioning: restart it (power it off and on) for the change to take effect!</translation>
    </message>
    <message>
        <source>您的串口无法收到回复数据,请检查连接或者在连接界面增大延时值，然后重新连接串口再次上传!</source>
        <translation>No reply came over the serial port. Check the connection or raise the delay in the connection window, then reconnect and upload again!</translation>
    </message>
    <message>
        <source>数据接收错误!</source>
        <translation>Error receiving data!</translation>
    </message>
    <message>
        <source>串口没有连接!</source>
        <translation>The serial port is not connected!</translation>
    </message>
    <message>
        <source>正在获取信息....</source>
        <translation>Getting information....</translation>
    </message>
    <message>
        <source>上传中......</source>
        <translation>Uploading......</translation>
    </message>
    <message>
        <source>the upload could not be checked: the module&apos;s answer to the confirming checksum query could not be read</source>
        <translation>the upload could not be checked: the module&apos;s answer to the confirming checksum query could not be read</translation>
    </message>
    <message>
        <source>存储空间不够，请减少图片数量或全字库种类!</source>
        <translation>Not enough memory: use fewer pictures or fewer full font libraries!</translation>
    </message>
    <message>
        <source>cannot start the font engine</source>
        <translation>cannot start the font engine</translation>
    </message>
    <message>
        <source>文件格式不对</source>
        <translation>Wrong file format</translation>
    </message>
    <message>
        <source>波特率设置不正确,保存失败!</source>
        <translation>Wrong baud rate setting, not saved!</translation>
    </message>
    <message>
        <source>工程名为空</source>
        <translation>The project name is empty</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>no project is open</source>
        <translation>no project is open</translation>
    </message>
    <message>
        <source>the project file name is empty</source>
        <translation>the project file name is empty</translation>
    </message>
    <message>
        <source>您没有预先点击批界面序号按钮,已确定修改的批界面编号,当前语句属于临时使用,无法存储!</source>
        <translation>You did not click a batch page number button first to choose the page to change: these commands are only for temporary use and cannot be stored!</translation>
    </message>
    <message>
        <source>保存失败!语句超过1024字节,请减少!</source>
        <translation>Not saved! The commands exceed 1024 bytes, please shorten them!</translation>
    </message>
    <message>
        <source>导入老版本批界面数据将清除现在正在设计的所有批界面数据,请确定是否继续导入老版本数据!</source>
        <translation>Importing old-version batch page data clears all the batch pages being designed now. Continue importing the old-version data?</translation>
    </message>
    <message>
        <source>语句组必须以 SXY 等设置左上角坐标的语句开头</source>
        <translation>A command group must begin with a command that sets the top-left corner, such as SXY</translation>
    </message>
    <message>
        <source>语句组必须以 SXY(0,0); 语句结尾</source>
        <translation>A command group must end with SXY(0,0);</translation>
    </message>
    <message>
        <source>切换横屏</source>
        <translation>Switch to landscape</translation>
    </message>
    <message>
        <source>切换竖屏</source>
        <translation>Switch to portrait</translation>
    </message>
    <message>
        <source>未设置(需要设置才能生成点阵)</source>
        <translation>Not set (set it up to generate the bitmaps)</translation>
    </message>
    <message>
        <source>汉字点阵生成完成！</source>
        <translation>Chinese character bitmaps generated!</translation>
    </message>
    <message>
        <source>生成完成</source>
        <translation>Generated</translation>
    </message>
    <message>
        <source>64点阵暂不支持全字库，请选择小字库(部分汉字)</source>
        <translation>64-pixel fonts do not support full libraries yet: choose the small library (some characters)</translation>
    </message>
    <message>
        <source>48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)</source>
        <translation>48-pixel fonts do not support the full GBK library yet: choose the full GB2312 library or the small library (some characters)</translation>
    </message>
    <message>
        <source>点阵数据超出生成缓冲区</source>
        <translation>The bitmap data exceed the generation buffer</translation>
    </message>
    <message>
        <source>GIF without frames</source>
        <translation>GIF without frames</translation>
    </message>
    <message>
        <source>GIF too large to decode</source>
        <translation>GIF too large to decode</translation>
    </message>
    <message>
        <source>the picture changed its size</source>
        <translation>the picture changed its size</translation>
    </message>
    <message>
        <source>cannot write PNG</source>
        <translation>cannot write PNG</translation>
    </message>
    <message>
        <source>需要格式化,请点击按钮格式化!</source>
        <translation>Formatting needed: click the button to format!</translation>
    </message>
    <message>
        <source>插入Veltra的TF卡,等待系统识别...</source>
        <translation>Insert the Veltra TF card and wait for the system to recognise it...</translation>
    </message>
    <message>
        <source>类型：标准U盘或SD卡</source>
        <translation>Type: standard USB drive or SD card</translation>
    </message>
    <message>
        <source>未格式化的盘(RAW)    </source>
        <translation>Unformatted drive (RAW)    </translation>
    </message>
    <message>
        <source>发现TF卡.....</source>
        <translation>TF card found.....</translation>
    </message>
    <message>
        <source>不需要格式化</source>
        <translation>No formatting needed</translation>
    </message>
    <message>
        <source>格式化完成!</source>
        <translation>Formatting complete!</translation>
    </message>
    <message>
        <source>写入完成</source>
        <translation>Writing complete</translation>
    </message>
    <message>
        <source>写入完成,请拔下tf卡!</source>
        <translation>Writing complete, remove the TF card!</translation>
    </message>
    <message>
        <source>未生成</source>
        <translation>Not generated</translation>
    </message>
    <message>
        <source>需要先连接串口屏,才能生成!</source>
        <translation>Connect the module first to generate!</translation>
    </message>
    <message>
        <source>生成完成!</source>
        <translation>Generated!</translation>
    </message>
    <message>
        <source>no card has been found yet</source>
        <translation>no card has been found yet</translation>
    </message>
    <message>
        <source>the picture data are too long to place an upgrade copy after them</source>
        <translation>the picture data are too long to place an upgrade copy after them</translation>
    </message>
    <message>
        <source>检测是否有版本升级...</source>
        <translation>Checking for a newer version...</translation>
    </message>
    <message>
        <source>下载原始数据文件...</source>
        <translation>Downloading the base data file...</translation>
    </message>
    <message>
        <source>default.bin 文件没有下载成功,请重新启动下载.</source>
        <translation>default.bin was not downloaded, please restart to download it.</translation>
    </message>
    <message>
        <source>下载升级程序...</source>
        <translation>Downloading the new program...</translation>
    </message>
    <message>
        <source>请在本页左侧选择相对应的按钮.</source>
        <translation>Please choose the matching button on the left of this page.</translation>
    </message>
    <message>
        <source>您选择了:</source>
        <translation>You chose:</translation>
    </message>
    <message>
        <source>根据网速不同，下载可能需要几秒到几分钟的时间，请耐心等待...</source>
        <translation>Depending on the network speed, the download may take from a few seconds to a few minutes, please wait...</translation>
    </message>
    <message>
        <source>开始下载.........</source>
        <translation>Starting the download.........</translation>
    </message>
    <message>
        <source>下载完成，开始解包</source>
        <translation>Download complete, unpacking</translation>
    </message>
    <message>
        <source>cannot start a download</source>
        <translation>cannot start a download</translation>
    </message>
    <message>
        <source>no server is set</source>
        <translation>no server is set</translation>
    </message>
    <message>
        <source>no server is set (QUELMO_SERVER)</source>
        <translation>no server is set (QUELMO_SERVER)</translation>
    </message>
    <message>
        <source>连接: SN:%1</source>
        <translation>Connected: SN:%1</translation>
    </message>
    <message>
        <source>分辨率: %1X%2   内存:%3M</source>
        <translation>Resolution: %1X%2   Memory: %3M</translation>
    </message>
    <message>
        <source>串口%1已断开,连接已关闭。请检查连接线后重新连接串口屏!</source>
        <translation>Serial port %1 was disconnected and the connection closed. Check the cable, then connect the module again!</translation>
    </message>
    <message>
        <source>当前版本的Quelmo只支持V5.5+的串口屏,您当前连接的设备是%1;请按照说明书进行升级后再使用新版Quelmo);</source>
        <translation>This version of Quelmo supports only modules of V5.5 or later; the module connected now is %1. Please upgrade it as its manual describes before using the new Quelmo.</translation>
    </message>
    <message>
        <source>发送:%1</source>
        <translation>Sent:%1</translation>
    </message>
    <message>
        <source>测试%1 @ %2</source>
        <translation>Testing %1 @ %2</translation>
    </message>
    <message>
        <source>是否保存工程:%1 到工程文件:%2</source>
        <translation>Save the project %1 to the project file %2?</translation>
    </message>
    <message>
        <source>发现新版本:%1  当前版本:%2   是否升级?</source>
        <translation>A new version was found: %1  (this version: %2). Upgrade?</translation>
    </message>
    <message>
        <source>已经发现:%1.jpg 文件存在，是否覆盖？</source>
        <translation>%1.jpg already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>使用字体:%1</source>
        <translation>Font used:%1</translation>
    </message>
    <message>
        <source>实际字体:%1</source>
        <translation>Actual font:%1</translation>
    </message>
    <message>
        <source>自动使用参数: 大小:%1 X偏:%2 Y偏:%3</source>
        <translation>Automatic parameters: size:%1 X offset:%2 Y offset:%3</translation>
    </message>
    <message>
        <source>自动使用参数: 宽:%1 高:%2 X偏:%3 Y偏:%4</source>
        <translation>Automatic parameters: width:%1 height:%2 X offset:%3 Y offset:%4</translation>
    </message>
    <message>
        <source>开始生成%1点阵的asc字符</source>
        <translation>Generating the %1-pixel ASCII characters</translation>
    </message>
    <message>
        <source>开始生成%1点阵的汉字</source>
        <translation>Generating the %1-pixel Chinese characters</translation>
    </message>
    <message>
        <source>%1点阵的字符超过%2个，请减少字符</source>
        <translation>More than %2 characters of %1 pixels: please use fewer characters</translation>
    </message>
    <message>
        <source>小字库点阵数据超过%1字节，请减少字符</source>
        <translation>The small library&apos;s bitmaps exceed %1 bytes: please use fewer characters</translation>
    </message>
    <message>
        <source>%1点阵%2全字库需要%3字节，超出点阵缓冲区，请选择GB2312全字库或小字库(部分汉字)</source>
        <translation>The full %2 library of %1 pixels needs %3 bytes, more than the bitmap buffer: choose the full GB2312 library or the small library (some characters)</translation>
    </message>
    <message>
        <source>发现TF卡:%1</source>
        <translation>TF card found:%1</translation>
    </message>
    <message>
        <source>大小：%1</source>
        <translation>Size: %1</translation>
    </message>
    <message>
        <source>发现带有文件系统的TF卡(大小:%1字节),需要格式化</source>
        <translation>Found a TF card with a file system (size: %1 bytes): it needs formatting</translation>
    </message>
    <message>
        <source>发现GPU盘,大小:%1字节</source>
        <translation>Found a GPU card, size: %1 bytes</translation>
    </message>
    <message>
        <source>GPU盘大小：%1</source>
        <translation>GPU card size: %1</translation>
    </message>
    <message>
        <source>格式化GPU盘:%1字节</source>
        <translation>Formatting the GPU card: %1 bytes</translation>
    </message>
    <message>
        <source>数据写入:%1</source>
        <translation>Data written:%1</translation>
    </message>
    <message>
        <source>已生成,长度:%1字节</source>
        <translation>Generated, length: %1 bytes</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Another program is working in the folder %1: %2. Close it first, or start with another --workdir.</source>
        <translation>Another program is working in the folder %1: %2. Close it first, or start with another --workdir.</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>系统提示</source>
        <translation>System prompt</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::FlowChart</name>
    <message>
        <source>open/create a project</source>
        <translation>open/create a project</translation>
    </message>
    <message>
        <source>screen connect, retrieve data</source>
        <translation>screen connect, retrieve data</translation>
    </message>
    <message>
        <source>manually setup</source>
        <translation>manual setup</translation>
    </message>
    <message>
        <source>setup basic parameter for this project</source>
        <translation>setup basic parameter for this project</translation>
    </message>
    <message>
        <source>setup font used in this project</source>
        <translation>setup font used in this project</translation>
    </message>
    <message>
        <source>setup image used in this project</source>
        <translation>setup image used in this project</translation>
    </message>
    <message>
        <source>edit batch interface/command</source>
        <translation>edit batch interface/command</translation>
    </message>
    <message>
        <source>interface simulation design</source>
        <translation>interface simulation design</translation>
    </message>
    <message>
        <source>create c code</source>
        <translation>create c code</translation>
    </message>
    <message>
        <source>upload data to screen</source>
        <translation>upload data to screen</translation>
    </message>
    <message>
        <source>start</source>
        <translation>start</translation>
    </message>
    <message>
        <source>done</source>
        <translation>done</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::StatusBarPanel</name>
    <message>
        <source>0M</source>
        <translation>0M</translation>
    </message>
    <message>
        <source>8M</source>
        <translation>8M</translation>
    </message>
    <message>
        <source>16M</source>
        <translation>16M</translation>
    </message>
    <message>
        <source>reflash display</source>
        <translation>refresh display</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::TForm2</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>designer for the Tarvo colour LCD module</source>
        <translation>designer for the Tarvo colour LCD module</translation>
    </message>
    <message>
        <source>Ver:%1</source>
        <translation>Ver:%1</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tmainform</name>
    <message>
        <source>return</source>
        <translation>return</translation>
    </message>
    <message>
        <source>not open</source>
        <translation>not open</translation>
    </message>
    <message>
        <source>project file:</source>
        <translation>project file:</translation>
    </message>
    <message>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <source>start/design flow</source>
        <translation>start/design flow</translation>
    </message>
    <message>
        <source>create a new project file</source>
        <translation>create a new project file</translation>
    </message>
    <message>
        <source>open a project file</source>
        <translation>open a project file</translation>
    </message>
    <message>
        <source>recent projects</source>
        <translation>recent projects</translation>
    </message>
    <message>
        <source>close current project</source>
        <translation>close current project</translation>
    </message>
    <message>
        <source>Project file save</source>
        <translation>Project file save</translation>
    </message>
    <message>
        <source>save as project file</source>
        <translation>save as project file</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>exit</translation>
    </message>
    <message>
        <source>connect</source>
        <translation>connect</translation>
    </message>
    <message>
        <source>serial port connect</source>
        <translation>serial port connect</translation>
    </message>
    <message>
        <source>command send</source>
        <translation>command send</translation>
    </message>
    <message>
        <source>upload data</source>
        <translation>upload data</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>edit</translation>
    </message>
    <message>
        <source>project setup</source>
        <translation>project setup</translation>
    </message>
    <message>
        <source>font setup</source>
        <translation>font setup</translation>
    </message>
    <message>
        <source>graphic setup</source>
        <translation>graphic setup</translation>
    </message>
    <message>
        <source>batch interface setup</source>
        <translation>batch interface setup</translation>
    </message>
    <message>
        <source>assist design</source>
        <translation>assist design</translation>
    </message>
    <message>
        <source>tool</source>
        <translation>tool</translation>
    </message>
    <message>
        <source>TF card tool</source>
        <translation>TF card tool</translation>
    </message>
    <message>
        <source>c code generate</source>
        <translation>c code generate</translation>
    </message>
    <message>
        <source>input method table tool</source>
        <translation>input method table tool</translation>
    </message>
    <message>
        <source>GIF to JPG</source>
        <translation>GIF to JPG</translation>
    </message>
    <message>
        <source>help</source>
        <translation>help</translation>
    </message>
    <message>
        <source>about</source>
        <translation>about</translation>
    </message>
    <message>
        <source>choose a project data file</source>
        <translation>choose a project data file</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>是否放弃已经编辑的页面语句？(使用结束设计，可将设计语句存入串口命令发送区)</source>
        <translation>Discard the page commands you have edited? (Finishing the design puts its commands into the serial command area)</translation>
    </message>
    <message>
        <source>GPU数据文件 (*.gpu)</source>
        <translation>GPU data files (*.gpu)</translation>
    </message>
    <message>
        <source>工程另存为</source>
        <translation>Save project as</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tstartform</name>
    <message>
        <source>mode select</source>
        <translation>mode select</translation>
    </message>
    <message>
        <source>online mode</source>
        <translation>online mode</translation>
    </message>
    <message>
        <source>auto search</source>
        <translation>auto search</translation>
    </message>
    <message>
        <source>manual connect</source>
        <translation>manual connect</translation>
    </message>
    <message>
        <source>offline mode</source>
        <translation>offline mode</translation>
    </message>
    <message>
        <source>resolution</source>
        <translation>resolution</translation>
    </message>
    <message>
        <source>memory size</source>
        <translation>memory size</translation>
    </message>
    <message>
        <source>set batch interface</source>
        <translation>set batch interface</translation>
    </message>
    <message>
        <source>setup font</source>
        <translation>setup font</translation>
    </message>
    <message>
        <source>setup image</source>
        <translation>setup image</translation>
    </message>
    <message>
        <source>basic parameter</source>
        <translation>basic parameter</translation>
    </message>
    <message>
        <source>no file open, you can</source>
        <translation>no file open, you can</translation>
    </message>
    <message>
        <source>create a new project file</source>
        <translation>create a new project file</translation>
    </message>
    <message>
        <source>open a exist project file</source>
        <translation>open an existing project file</translation>
    </message>
    <message>
        <source>recent projects</source>
        <translation>recent projects</translation>
    </message>
    <message>
        <source>or download a project file</source>
        <translation>or download a project file</translation>
    </message>
    <message>
        <source>(double click file in the list below to auto download and open)</source>
        <translation>(double click file in the list below to auto download and open)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1(bundled)</source>
        <translation>%1(bundled)</translation>
    </message>
</context>
<context>
    <name>recent</name>
    <message>
        <source>No longer found, taken off the recent projects: %1</source>
        <translation>No longer found, taken off the recent projects: %1</translation>
    </message>
</context>
<context>
    <name>splash</name>
    <message>
        <source>The new program was not installed: %1</source>
        <translation>The new program was not installed: %1</translation>
    </message>
</context>
</TS>
