<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>engine</name>
    <message>
        <source>请先关闭串口!</source>
        <translation>请先关闭串口!</translation>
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
        <source>连接不上!</source>
        <translation>连接不上!</translation>
    </message>
    <message>
        <source>未发现该串口连接有Veltra串口屏!</source>
        <translation>未发现该串口连接有Veltra串口屏!</translation>
    </message>
    <message>
        <source>强制串口到115200传输!</source>
        <translation>强制串口到115200传输!</translation>
    </message>
    <message>
        <source>连接日志:</source>
        <translation>连接日志:</translation>
    </message>
    <message>
        <source>错误检测是指无法正常连通的情况下,看屏显示信息确认发送是否正常,以及看连接日志的反馈确认接受是否正常的一种检测手段,点击OK后开始检测!</source>
        <translation>错误检测是指无法正常连通的情况下,看屏显示信息确认发送是否正常,以及看连接日志的反馈确认接受是否正常的一种检测手段,点击OK后开始检测!</translation>
    </message>
    <message>
        <source>请先连接串口液晶屏再发送指令!</source>
        <translation>请先连接串口液晶屏再发送指令!</translation>
    </message>
    <message>
        <source>命令已经超出串口屏缓冲区，后面的指令可能无法正确执行!</source>
        <translation>命令已经超出串口屏缓冲区，后面的指令可能无法正确执行!</translation>
    </message>
    <message>
        <source>串口屏未连接!</source>
        <translation>串口屏未连接!</translation>
    </message>
    <message>
        <source>非连线编辑</source>
        <translation>非连线编辑</translation>
    </message>
    <message>
        <source>串口连接已断开!</source>
        <translation>串口连接已断开!</translation>
    </message>
    <message>
        <source>no module is connected</source>
        <translation>没有连接串口屏</translation>
    </message>
    <message>
        <source>the screen size must be 1..999 on each side</source>
        <translation>屏幕每边的尺寸必须在 1..999 之间</translation>
    </message>
    <message>
        <source>cannot name the pseudo-terminal</source>
        <translation>无法取得伪终端的名称</translation>
    </message>
    <message>
        <source>cannot create an event</source>
        <translation>无法创建事件</translation>
    </message>
    <message>
        <source>此串口已经打开</source>
        <translation>此串口已经打开</translation>
    </message>
    <message>
        <source>打开串口出错</source>
        <translation>打开串口出错</translation>
    </message>
    <message>
        <source>此串口不存在或被占用</source>
        <translation>此串口不存在或被占用</translation>
    </message>
    <message>
        <source>初始化缓冲区出错</source>
        <translation>初始化缓冲区出错</translation>
    </message>
    <message>
        <source>无法创建事件</source>
        <translation>无法创建事件</translation>
    </message>
    <message>
        <source>无法创建读线程</source>
        <translation>无法创建读线程</translation>
    </message>
    <message>
        <source>无法创建写线程</source>
        <translation>无法创建写线程</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>上传完成!</translation>
    </message>
    <message>
        <source>上传完成! 您修改了串口屏的内存分区配置，需要重启(断电)配置才能生效！</source>
        <translation>上传完成! 您修改了串口屏的内存分区配置，需要重启(断电)配置才能生效！</translation>
    </message>
    <message>
        <source>您的串口无法收到回复数据,请检查连接或者在连接界面增大延时值，然后重新连接串口再次上传!</source>
        <translation>您的串口无法收到回复数据,请检查连接或者在连接界面增大延时值，然后重新连接串口再次上传!</translation>
    </message>
    <message>
        <source>数据接收错误!</source>
        <translation>数据接收错误!</translation>
    </message>
    <message>
        <source>串口没有连接!</source>
        <translation>串口没有连接!</translation>
    </message>
    <message>
        <source>正在获取信息....</source>
        <translation>正在获取信息....</translation>
    </message>
    <message>
        <source>上传中......</source>
        <translation>上传中......</translation>
    </message>
    <message>
        <source>the upload could not be checked: the module&apos;s answer to the confirming checksum query could not be read</source>
        <translation>无法校验上传：读不到串口屏对校验和查询的回答</translation>
    </message>
    <message>
        <source>存储空间不够，请减少图片数量或全字库种类!</source>
        <translation>存储空间不够，请减少图片数量或全字库种类!</translation>
    </message>
    <message>
        <source>cannot start the font engine</source>
        <translation>无法启动字体引擎</translation>
    </message>
    <message>
        <source>文件格式不对</source>
        <translation>文件格式不对</translation>
    </message>
    <message>
        <source>波特率设置不正确,保存失败!</source>
        <translation>波特率设置不正确,保存失败!</translation>
    </message>
    <message>
        <source>工程名为空</source>
        <translation>工程名为空</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>保存成功!</translation>
    </message>
    <message>
        <source>no project is open</source>
        <translation>没有打开的工程</translation>
    </message>
    <message>
        <source>the project file name is empty</source>
        <translation>工程文件名为空</translation>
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
        <source>语句组必须以 SXY 等设置左上角坐标的语句开头</source>
        <translation>语句组必须以 SXY 等设置左上角坐标的语句开头</translation>
    </message>
    <message>
        <source>语句组必须以 SXY(0,0); 语句结尾</source>
        <translation>语句组必须以 SXY(0,0); 语句结尾</translation>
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
        <source>未设置(需要设置才能生成点阵)</source>
        <translation>未设置(需要设置才能生成点阵)</translation>
    </message>
    <message>
        <source>汉字点阵生成完成！</source>
        <translation>汉字点阵生成完成！</translation>
    </message>
    <message>
        <source>生成完成</source>
        <translation>生成完成</translation>
    </message>
    <message>
        <source>64点阵暂不支持全字库，请选择小字库(部分汉字)</source>
        <translation>64点阵暂不支持全字库，请选择小字库(部分汉字)</translation>
    </message>
    <message>
        <source>48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)</source>
        <translation>48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)</translation>
    </message>
    <message>
        <source>点阵数据超出生成缓冲区</source>
        <translation>点阵数据超出生成缓冲区</translation>
    </message>
    <message>
        <source>GIF without frames</source>
        <translation>GIF 中没有帧</translation>
    </message>
    <message>
        <source>GIF too large to decode</source>
        <translation>GIF 太大，无法解码</translation>
    </message>
    <message>
        <source>the picture changed its size</source>
        <translation>图片的尺寸变了</translation>
    </message>
    <message>
        <source>cannot write PNG</source>
        <translation>无法写入 PNG</translation>
    </message>
    <message>
        <source>需要格式化,请点击按钮格式化!</source>
        <translation>需要格式化,请点击按钮格式化!</translation>
    </message>
    <message>
        <source>插入Veltra的TF卡,等待系统识别...</source>
        <translation>插入Veltra的TF卡,等待系统识别...</translation>
    </message>
    <message>
        <source>类型：标准U盘或SD卡</source>
        <translation>类型：标准U盘或SD卡</translation>
    </message>
    <message>
        <source>未格式化的盘(RAW)    </source>
        <translation>未格式化的盘(RAW)    </translation>
    </message>
    <message>
        <source>发现TF卡.....</source>
        <translation>发现TF卡.....</translation>
    </message>
    <message>
        <source>不需要格式化</source>
        <translation>不需要格式化</translation>
    </message>
    <message>
        <source>格式化完成!</source>
        <translation>格式化完成!</translation>
    </message>
    <message>
        <source>写入完成</source>
        <translation>写入完成</translation>
    </message>
    <message>
        <source>写入完成,请拔下tf卡!</source>
        <translation>写入完成,请拔下tf卡!</translation>
    </message>
    <message>
        <source>未生成</source>
        <translation>未生成</translation>
    </message>
    <message>
        <source>需要先连接串口屏,才能生成!</source>
        <translation>需要先连接串口屏,才能生成!</translation>
    </message>
    <message>
        <source>生成完成!</source>
        <translation>生成完成!</translation>
    </message>
    <message>
        <source>no card has been found yet</source>
        <translation>尚未发现TF卡</translation>
    </message>
    <message>
        <source>the picture data are too long to place an upgrade copy after them</source>
        <translation>图片数据太长，其后放不下升级副本</translation>
    </message>
    <message>
        <source>检测是否有版本升级...</source>
        <translation>检测是否有版本升级...</translation>
    </message>
    <message>
        <source>下载原始数据文件...</source>
        <translation>下载原始数据文件...</translation>
    </message>
    <message>
        <source>default.bin 文件没有下载成功,请重新启动下载.</source>
        <translation>default.bin 文件没有下载成功,请重新启动下载.</translation>
    </message>
    <message>
        <source>下载升级程序...</source>
        <translation>下载升级程序...</translation>
    </message>
    <message>
        <source>请在本页左侧选择相对应的按钮.</source>
        <translation>请在本页左侧选择相对应的按钮.</translation>
    </message>
    <message>
        <source>您选择了:</source>
        <translation>您选择了:</translation>
    </message>
    <message>
        <source>根据网速不同，下载可能需要几秒到几分钟的时间，请耐心等待...</source>
        <translation>根据网速不同，下载可能需要几秒到几分钟的时间，请耐心等待...</translation>
    </message>
    <message>
        <source>开始下载.........</source>
        <translation>开始下载.........</translation>
    </message>
    <message>
        <source>下载完成，开始解包</source>
        <translation>下载完成，开始解包</translation>
    </message>
    <message>
        <source>cannot start a download</source>
        <translation>无法开始下载</translation>
    </message>
    <message>
        <source>no server is set</source>
        <translation>没有设置服务器</translation>
    </message>
    <message>
        <source>no server is set (QUELMO_SERVER)</source>
        <translation>没有设置服务器 (QUELMO_SERVER)</translation>
    </message>
    <message>
        <source>连接: SN:%1</source>
        <translation>连接: SN:%1</translation>
    </message>
    <message>
        <source>分辨率: %1X%2   内存:%3M</source>
        <translation>分辨率: %1X%2   内存:%3M</translation>
    </message>
    <message>
        <source>串口%1已断开,连接已关闭。请检查连接线后重新连接串口屏!</source>
        <translation>串口%1已断开,连接已关闭。请检查连接线后重新连接串口屏!</translation>
    </message>
    <message>
        <source>当前版本的Quelmo只支持V5.5+的串口屏,您当前连接的设备是%1;请按照说明书进行升级后再使用新版Quelmo);</source>
        <translation>当前版本的Quelmo只支持V5.5+的串口屏,您当前连接的设备是%1;请按照说明书进行升级后再使用新版Quelmo);</translation>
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
        <source>是否保存工程:%1 到工程文件:%2</source>
        <translation>是否保存工程:%1 到工程文件:%2</translation>
    </message>
    <message>
        <source>发现新版本:%1  当前版本:%2   是否升级?</source>
        <translation>发现新版本:%1  当前版本:%2   是否升级?</translation>
    </message>
    <message>
        <source>已经发现:%1.jpg 文件存在，是否覆盖？</source>
        <translation>已经发现:%1.jpg 文件存在，是否覆盖？</translation>
    </message>
    <message>
        <source>使用字体:%1</source>
        <translation>使用字体:%1</translation>
    </message>
    <message>
        <source>实际字体:%1</source>
        <translation>实际字体:%1</translation>
    </message>
    <message>
        <source>自动使用参数: 大小:%1 X偏:%2 Y偏:%3</source>
        <translation>自动使用参数: 大小:%1 X偏:%2 Y偏:%3</translation>
    </message>
    <message>
        <source>自动使用参数: 宽:%1 高:%2 X偏:%3 Y偏:%4</source>
        <translation>自动使用参数: 宽:%1 高:%2 X偏:%3 Y偏:%4</translation>
    </message>
    <message>
        <source>开始生成%1点阵的asc字符</source>
        <translation>开始生成%1点阵的asc字符</translation>
    </message>
    <message>
        <source>开始生成%1点阵的汉字</source>
        <translation>开始生成%1点阵的汉字</translation>
    </message>
    <message>
        <source>%1点阵的字符超过%2个，请减少字符</source>
        <translation>%1点阵的字符超过%2个，请减少字符</translation>
    </message>
    <message>
        <source>小字库点阵数据超过%1字节，请减少字符</source>
        <translation>小字库点阵数据超过%1字节，请减少字符</translation>
    </message>
    <message>
        <source>%1点阵%2全字库需要%3字节，超出点阵缓冲区，请选择GB2312全字库或小字库(部分汉字)</source>
        <translation>%1点阵%2全字库需要%3字节，超出点阵缓冲区，请选择GB2312全字库或小字库(部分汉字)</translation>
    </message>
    <message>
        <source>发现TF卡:%1</source>
        <translation>发现TF卡:%1</translation>
    </message>
    <message>
        <source>大小：%1</source>
        <translation>大小：%1</translation>
    </message>
    <message>
        <source>发现带有文件系统的TF卡(大小:%1字节),需要格式化</source>
        <translation>发现带有文件系统的TF卡(大小:%1字节),需要格式化</translation>
    </message>
    <message>
        <source>发现GPU盘,大小:%1字节</source>
        <translation>发现GPU盘,大小:%1字节</translation>
    </message>
    <message>
        <source>GPU盘大小：%1</source>
        <translation>GPU盘大小：%1</translation>
    </message>
    <message>
        <source>格式化GPU盘:%1字节</source>
        <translation>格式化GPU盘:%1字节</translation>
    </message>
    <message>
        <source>数据写入:%1</source>
        <translation>数据写入:%1</translation>
    </message>
    <message>
        <source>已生成,长度:%1字节</source>
        <translation>已生成,长度:%1字节</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Another program is working in the folder %1: %2. Close it first, or start with another --workdir.</source>
        <translation>另一个程序正在使用文件夹 %1：%2。请先关闭它，或用另一个 --workdir 启动。</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>系统提示</source>
        <translation>系统提示</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::FlowChart</name>
    <message>
        <source>open/create a project</source>
        <translation>打开/新建工程</translation>
    </message>
    <message>
        <source>screen connect, retrieve data</source>
        <translation>连接串口屏，读取数据</translation>
    </message>
    <message>
        <source>manually setup</source>
        <translation>手动设置</translation>
    </message>
    <message>
        <source>setup basic parameter for this project</source>
        <translation>设置本工程的基本参数</translation>
    </message>
    <message>
        <source>setup font used in this project</source>
        <translation>设置本工程使用的字体</translation>
    </message>
    <message>
        <source>setup image used in this project</source>
        <translation>设置本工程使用的图片</translation>
    </message>
    <message>
        <source>edit batch interface/command</source>
        <translation>编辑批界面/命令</translation>
    </message>
    <message>
        <source>interface simulation design</source>
        <translation>界面模拟设计</translation>
    </message>
    <message>
        <source>create c code</source>
        <translation>生成 C 代码</translation>
    </message>
    <message>
        <source>upload data to screen</source>
        <translation>上传数据到串口屏</translation>
    </message>
    <message>
        <source>start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>done</source>
        <translation>完成</translation>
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
        <translation>刷新显示</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::TForm2</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>designer for the Tarvo colour LCD module</source>
        <translation>Tarvo 彩色液晶模块设计工具</translation>
    </message>
    <message>
        <source>Ver:%1</source>
        <translation>版本:%1</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tmainform</name>
    <message>
        <source>return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>not open</source>
        <translation>未打开</translation>
    </message>
    <message>
        <source>project file:</source>
        <translation>工程文件:</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>start/design flow</source>
        <translation>开始/设计流程</translation>
    </message>
    <message>
        <source>create a new project file</source>
        <translation>新建工程文件</translation>
    </message>
    <message>
        <source>open a project file</source>
        <translation>打开工程文件</translation>
    </message>
    <message>
        <source>recent projects</source>
        <translation>最近的工程</translation>
    </message>
    <message>
        <source>close current project</source>
        <translation>关闭当前工程</translation>
    </message>
    <message>
        <source>Project file save</source>
        <translation>保存工程文件</translation>
    </message>
    <message>
        <source>save as project file</source>
        <translation>工程文件另存为</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>serial port connect</source>
        <translation>串口连接</translation>
    </message>
    <message>
        <source>command send</source>
        <translation>发送命令</translation>
    </message>
    <message>
        <source>upload data</source>
        <translation>上传数据</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>project setup</source>
        <translation>工程设置</translation>
    </message>
    <message>
        <source>font setup</source>
        <translation>字体设置</translation>
    </message>
    <message>
        <source>graphic setup</source>
        <translation>图片设置</translation>
    </message>
    <message>
        <source>batch interface setup</source>
        <translation>批界面设置</translation>
    </message>
    <message>
        <source>assist design</source>
        <translation>辅助设计</translation>
    </message>
    <message>
        <source>tool</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>TF card tool</source>
        <translation>TF 卡工具</translation>
    </message>
    <message>
        <source>c code generate</source>
        <translation>生成 C 代码</translation>
    </message>
    <message>
        <source>input method table tool</source>
        <translation>输入法码表工具</translation>
    </message>
    <message>
        <source>GIF to JPG</source>
        <translation>GIF 转 JPG</translation>
    </message>
    <message>
        <source>help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>about</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>choose a project data file</source>
        <translation>选择工程数据文件</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(无)</translation>
    </message>
    <message>
        <source>是否放弃已经编辑的页面语句？(使用结束设计，可将设计语句存入串口命令发送区)</source>
        <translation>是否放弃已经编辑的页面语句？(使用结束设计，可将设计语句存入串口命令发送区)</translation>
    </message>
    <message>
        <source>GPU数据文件 (*.gpu)</source>
        <translation>GPU数据文件 (*.gpu)</translation>
    </message>
    <message>
        <source>工程另存为</source>
        <translation>工程另存为</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tstartform</name>
    <message>
        <source>mode select</source>
        <translation>模式选择</translation>
    </message>
    <message>
        <source>online mode</source>
        <translation>在线模式</translation>
    </message>
    <message>
        <source>auto search</source>
        <translation>自动搜索</translation>
    </message>
    <message>
        <source>manual connect</source>
        <translation>手动连接</translation>
    </message>
    <message>
        <source>offline mode</source>
        <translation>离线模式</translation>
    </message>
    <message>
        <source>resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>memory size</source>
        <translation>内存大小</translation>
    </message>
    <message>
        <source>set batch interface</source>
        <translation>设置批界面</translation>
    </message>
    <message>
        <source>setup font</source>
        <translation>设置字体</translation>
    </message>
    <message>
        <source>setup image</source>
        <translation>设置图片</translation>
    </message>
    <message>
        <source>basic parameter</source>
        <translation>基本参数</translation>
    </message>
    <message>
        <source>no file open, you can</source>
        <translation>没有打开的文件，您可以</translation>
    </message>
    <message>
        <source>create a new project file</source>
        <translation>新建工程文件</translation>
    </message>
    <message>
        <source>open a exist project file</source>
        <translation>打开已有的工程文件</translation>
    </message>
    <message>
        <source>recent projects</source>
        <translation>最近的工程</translation>
    </message>
    <message>
        <source>or download a project file</source>
        <translation>或者下载工程文件</translation>
    </message>
    <message>
        <source>(double click file in the list below to auto download and open)</source>
        <translation>(双击下面列表中的文件，自动下载并打开)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1(bundled)</source>
        <translation>%1(内置)</translation>
    </message>
</context>
<context>
    <name>recent</name>
    <message>
        <source>No longer found, taken off the recent projects: %1</source>
        <translation>已找不到，已从最近的工程中移除：%1</translation>
    </message>
</context>
<context>
    <name>splash</name>
    <message>
        <source>The new program was not installed: %1</source>
        <translation>新程序没有安装：%1</translation>
    </message>
</context>
</TS>
