<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>quelmo::ui::FaceDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The text holds characters that GBK cannot store; remove them and press OK again.</source>
        <translation>文本中有 GBK 无法保存的字符，请删除后再按“确定”。</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::FacePreview</name>
    <message>
        <source>no installed face</source>
        <translation>未找到已安装的字体</translation>
    </message>
    <message>
        <source>实际字体: -</source>
        <translation>实际字体: -</translation>
    </message>
    <message>
        <source>实际字体: %1</source>
        <translation>实际字体: %1</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::GifForm</name>
    <message>
        <source>1. choose GIF file for conversion</source>
        <translation>1. 选择要转换的 GIF 文件</translation>
    </message>
    <message>
        <source>2 convert</source>
        <translation>2 转换</translation>
    </message>
    <message>
        <source>3 save into image folder</source>
        <translation>3 保存到图片文件夹</translation>
    </message>
    <message>
        <source>Check image</source>
        <translation>查看图片</translation>
    </message>
    <message>
        <source>important note:</source>
        <translation>重要提示:</translation>
    </message>
    <message>
        <source>... due to the limit of MCU memory, can not fully support image transparent, so a part of transparent GIF can not display, please do your best to try to use none transparent GIF</source>
        <translation>... 由于单片机内存有限，无法完全支持图片透明，部分透明 GIF 无法显示，请尽量使用不透明的 GIF</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 x %3, %n frame(s)</source>
        <translation>
            <numerusform>%1: %2 x %3，%n 帧</numerusform>
        </translation>
    </message>
    <message>
        <source>strip of %1 x %2</source>
        <translation>拼接图 %1 x %2</translation>
    </message>
    <message>
        <source>kept %1</source>
        <translation>已保留 %1</translation>
    </message>
    <message>
        <source>saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>gif2jpg</source>
        <translation>GIF 转 JPG</translation>
    </message>
    <message>
        <source>choose an image file</source>
        <translation>选择图片文件</translation>
    </message>
    <message>
        <source>GIF图形文件 (*.gif)</source>
        <translation>GIF图形文件 (*.gif)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>已经发现:%1.jpg 文件存在，是否覆盖？</source>
        <translation>已经发现:%1.jpg 文件存在，是否覆盖？</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PicForm</name>
    <message>
        <source>dither to RGB565</source>
        <translation>抖动处理为 RGB565</translation>
    </message>
    <message>
        <source>picture list</source>
        <translation>图片列表</translation>
    </message>
    <message>
        <source>SD card picture list</source>
        <translation>SD 卡图片列表</translation>
    </message>
    <message>
        <source>add pictures…</source>
        <translation>添加图片…</translation>
    </message>
    <message>
        <source>open folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>reflash</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>sort file name</source>
        <translation>整理文件名</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>folder: %1</source>
        <translation>文件夹: %1</translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation>无法创建 %1: %2</translation>
    </message>
    <message>
        <source>No program to show folders is installed. The picture folder is %1</source>
        <translation>没有安装可以显示文件夹的程序。图片文件夹是 %1</translation>
    </message>
    <message>
        <source>add pictures</source>
        <translation>添加图片</translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.gif)</source>
        <translation>图片 (*.jpg *.jpeg *.gif)</translation>
    </message>
    <message>
        <source>The picture folder already holds %1. Replace them?</source>
        <translation>图片文件夹中已有 %1。是否替换？</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) added</source>
        <translation>
            <numerusform>已添加 %n 张图片</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s)</source>
        <translation>
            <numerusform>%n 张图片</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s), named after their places</source>
        <translation>
            <numerusform>%n 张图片，已按位置命名</numerusform>
        </translation>
    </message>
    <message>
        <source>生成完成!</source>
        <translation>生成完成!</translation>
    </message>
    <message>
        <source>图片生成完成!</source>
        <translation>图片生成完成!</translation>
    </message>
    <message>
        <source>%1: the SD card&apos;s list takes JPEG pictures only</source>
        <translation>%1: SD 卡的图片列表只接受 JPEG 图片</translation>
    </message>
    <message>
        <source>%1: not a JPEG or GIF picture</source>
        <translation>%1: 不是 JPEG 或 GIF 图片</translation>
    </message>
    <message>
        <source>%1: already in the picture folder</source>
        <translation>%1: 已在图片文件夹中</translation>
    </message>
    <message>
        <source>%1: no picture number is left (the last is %2)</source>
        <translation>%1: 已没有可用的图片编号（最大为 %2）</translation>
    </message>
    <message>
        <source>picture %1 left out: the list holds %2 pictures</source>
        <translation>图片 %1 未收入: 列表最多容纳 %2 张图片</translation>
    </message>
    <message>
        <source>picture %1 left out: %2 x %3 pixels is more than the module shows (%4 x %5 at most)</source>
        <translation>图片 %1 未收入: %2 x %3 像素超出了模块能显示的范围（最大 %4 x %5）</translation>
    </message>
    <message>
        <source>picture %1 left out: its pixels do not fit in the picture data</source>
        <translation>图片 %1 未收入: 图片数据中已放不下它的像素</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PictureListModel</name>
    <message>
        <source>not loaded: the list holds %1 pictures</source>
        <translation>未载入: 列表最多容纳 %1 张图片</translation>
    </message>
    <message>
        <source>: too large for the module, left out</source>
        <translation>：超出模块的尺寸，已略去</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tasceditform</name>
    <message>
        <source>Setup ASC Font</source>
        <translation>设置 ASC 字体</translation>
    </message>
    <message>
        <source>Force same width</source>
        <translation>强制等宽</translation>
    </message>
    <message>
        <source>All use ASC</source>
        <translation>全部使用 ASC 字符</translation>
    </message>
    <message>
        <source>Partially use ASC</source>
        <translation>部分使用 ASC 字符</translation>
    </message>
    <message>
        <source>当前设置%1点阵英文字符</source>
        <translation>当前设置%1点阵英文字符</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tfonteditform</name>
    <message>
        <source>12*24px half? ASC char</source>
        <translation>12*24 点阵半角 ASC 字符</translation>
    </message>
    <message>
        <source>24px small font library</source>
        <translation>24 点阵小字库</translation>
    </message>
    <message>
        <source>16*32px half? ASC char</source>
        <translation>16*32 点阵半角 ASC 字符</translation>
    </message>
    <message>
        <source>32px small font library</source>
        <translation>32 点阵小字库</translation>
    </message>
    <message>
        <source>24*48 px half? ASC char</source>
        <translation>24*48 点阵半角 ASC 字符</translation>
    </message>
    <message>
        <source>48px small font library</source>
        <translation>48 点阵小字库</translation>
    </message>
    <message>
        <source>32*64 px half? ASC char</source>
        <translation>32*64 点阵半角 ASC 字符</translation>
    </message>
    <message>
        <source>64px small font library</source>
        <translation>64 点阵小字库</translation>
    </message>
    <message>
        <source>Characters pixels setup</source>
        <translation>字符点阵设置</translation>
    </message>
    <message>
        <source>12px chinese (build in)</source>
        <translation>12 点阵汉字（内置）</translation>
    </message>
    <message>
        <source>5*7 ASC standard char(build in)</source>
        <translation>5*7 标准 ASC 字符（内置）</translation>
    </message>
    <message>
        <source>16px chinese (build in)</source>
        <translation>16 点阵汉字（内置）</translation>
    </message>
    <message>
        <source>8*16 ASC standard char(build in)</source>
        <translation>8*16 标准 ASC 字符（内置）</translation>
    </message>
    <message>
        <source>Turn on GBK16 full font library</source>
        <translation>启用 GBK16 全字库</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Note: Need to finish all above 8 setup, then can generate pixel data</source>
        <translation>注意: 需完成以上全部 8 项设置，才能生成点阵数据</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>未设置(需要设置才能生成点阵)</source>
        <translation>未设置(需要设置才能生成点阵)</translation>
    </message>
    <message>
        <source>字体:%1  部分汉字(小字库)</source>
        <translation>字体:%1  部分汉字(小字库)</translation>
    </message>
    <message>
        <source>字体:%1  GB2312汉字(简体全字库)</source>
        <translation>字体:%1  GB2312汉字(简体全字库)</translation>
    </message>
    <message>
        <source>字体:%1  GBK汉字(简繁体全字库)</source>
        <translation>字体:%1  GBK汉字(简繁体全字库)</translation>
    </message>
    <message>
        <source>字体:%1  全部96个ASC字符 强制等宽</source>
        <translation>字体:%1  全部96个ASC字符 强制等宽</translation>
    </message>
    <message>
        <source>字体:%1  部分ASC字符 强制等宽</source>
        <translation>字体:%1  部分ASC字符 强制等宽</translation>
    </message>
    <message>
        <source>字体:%1  全部96个ASC字符</source>
        <translation>字体:%1  全部96个ASC字符</translation>
    </message>
    <message>
        <source>字体:%1  部分ASC字符</source>
        <translation>字体:%1  部分ASC字符</translation>
    </message>
    <message>
        <source>%1px</source>
        <translation>%1点阵</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::ThzeditForm</name>
    <message>
        <source>edit chinese setup</source>
        <translation>汉字设置</translation>
    </message>
    <message>
        <source>use a part of chinese</source>
        <translation>使用部分汉字</translation>
    </message>
    <message>
        <source>all use GB2312 chinese (6763 chinese + 682 full  type chars)</source>
        <translation>全部使用 GB2312 汉字（6763 个汉字 + 682 个全角字符）</translation>
    </message>
    <message>
        <source>all use GBK chinese (21003 chinese words and characters, include all)</source>
        <translation>全部使用 GBK 汉字（21003 个汉字和字符，全部包含）</translation>
    </message>
    <message>
        <source>当前设置%1点阵汉字</source>
        <translation>当前设置%1点阵汉字</translation>
    </message>
    <message>
        <source>64点阵暂不支持全字库，请选择小字库(部分汉字)</source>
        <translation>64点阵暂不支持全字库，请选择小字库(部分汉字)</translation>
    </message>
    <message>
        <source>48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)</source>
        <translation>48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Trunfontform</name>
    <message>
        <source>font library make</source>
        <translation>生成字库</translation>
    </message>
    <message>
        <source>create logs</source>
        <translation>生成日志</translation>
    </message>
    <message>
        <source>make all pixels</source>
        <translation>生成全部点阵</translation>
    </message>
    <message>
        <source>汉字点阵生成完成！</source>
        <translation>汉字点阵生成完成！</translation>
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
        <source>生成完成</source>
        <translation>生成完成</translation>
    </message>
    <message>
        <source>48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)</source>
        <translation>48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)</translation>
    </message>
    <message>
        <source>the face %1 cannot be opened (%2): it is damaged or cut short</source>
        <translation>字体 %1 无法打开（%2）：文件已损坏或不完整</translation>
    </message>
    <message>
        <source>the face %1 (%2) cannot draw: %3 of its glyphs are damaged</source>
        <translation>字体 %1（%2）无法绘制：其中 %3 个字形已损坏</translation>
    </message>
    <message>
        <source>the face %1 (%2) cannot draw: every glyph came out blank</source>
        <translation>字体 %1（%2）无法绘制：所有字形都是空白</translation>
    </message>
    <message>
        <source>GBK16</source>
        <translation>GBK16</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tsdioform</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>SD(TF) card tool</source>
        <translation>SD(TF) 卡工具</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>注意:</translation>
    </message>
    <message>
        <source>1. sd card use physical sector read, so when plug into PCB will show up need format, just ignore this.</source>
        <translation>1. SD 卡按物理扇区读写，插到电脑上时会提示需要格式化，忽略即可。</translation>
    </message>
    <message>
        <source>2. to avoid choose wrong drive, please also remove all other removable disk!</source>
        <translation>2. 为避免选错驱动器，请拔出其他所有可移动磁盘！</translation>
    </message>
    <message>
        <source>3. please use high quality sd card to avoid unexpected error</source>
        <translation>3. 请使用优质 SD 卡，以免出现意外错误</translation>
    </message>
    <message>
        <source>4. tf supported 8m-8G</source>
        <translation>4. 支持 8M-8G 的 TF 卡</translation>
    </message>
    <message>
        <source>1. start</source>
        <translation>1. 开始</translation>
    </message>
    <message>
        <source>2. insert card to recognize</source>
        <translation>2. 插卡识别</translation>
    </message>
    <message>
        <source>3. check if need format</source>
        <translation>3. 检查是否需要格式化</translation>
    </message>
    <message>
        <source>4. data write in</source>
        <translation>4. 写入数据</translation>
    </message>
    <message>
        <source>start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>format</source>
        <translation>格式化</translation>
    </message>
    <message>
        <source>data write in</source>
        <translation>写入数据</translation>
    </message>
    <message>
        <source>system configure</source>
        <translation>系统配置</translation>
    </message>
    <message>
        <source>write rom data into card for offline upgrade</source>
        <translation>将 ROM 数据写入卡中，用于脱机升级</translation>
    </message>
    <message>
        <source>please remove all removable device, include Tarvo card, and start</source>
        <translation>请拔出所有可移动设备（包括 Tarvo 卡），然后点击开始</translation>
    </message>
    <message>
        <source>插入Veltra的TF卡,等待系统识别...</source>
        <translation>插入Veltra的TF卡,等待系统识别...</translation>
    </message>
    <message>
        <source>发现带有文件系统的TF卡(大小:%1字节),需要格式化</source>
        <translation>发现带有文件系统的TF卡(大小:%1字节),需要格式化</translation>
    </message>
    <message>
        <source>发现TF卡.....</source>
        <translation>发现TF卡.....</translation>
    </message>
    <message>
        <source>发现GPU盘,大小:%1字节</source>
        <translation>发现GPU盘,大小:%1字节</translation>
    </message>
    <message>
        <source>需要格式化,请点击按钮格式化!</source>
        <translation>需要格式化,请点击按钮格式化!</translation>
    </message>
    <message>
        <source>不需要格式化</source>
        <translation>不需要格式化</translation>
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
        <source>写入完成</source>
        <translation>写入完成</translation>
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
        <source>类型：标准U盘或SD卡</source>
        <translation>类型：标准U盘或SD卡</translation>
    </message>
    <message>
        <source>未格式化的盘(RAW)    </source>
        <translation>未格式化的盘(RAW)    </translation>
    </message>
    <message>
        <source>GPU盘大小：%1</source>
        <translation>GPU盘大小：%1</translation>
    </message>
    <message>
        <source>格式化完成!</source>
        <translation>格式化完成!</translation>
    </message>
    <message>
        <source>写入完成,请拔下tf卡!</source>
        <translation>写入完成,请拔下tf卡!</translation>
    </message>
    <message>
        <source>no card has been found yet</source>
        <translation>尚未发现卡</translation>
    </message>
    <message>
        <source>%1 is %2 bytes; the picture index holds %3</source>
        <translation>%1 有 %2 字节，而图片索引最多 %3 字节</translation>
    </message>
    <message>
        <source>the upgrade copy %1 has not been made</source>
        <translation>升级数据 %1 尚未生成</translation>
    </message>
    <message>
        <source>the picture data are too long to place an upgrade copy after them</source>
        <translation>图片数据太长，其后放不下升级数据</translation>
    </message>
    <message>
        <source>the data needs %1 bytes but the card holds %2</source>
        <translation>数据需要 %1 字节，但卡只有 %2 字节</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tsdstartform</name>
    <message>
        <source>SD(TF) card tool</source>
        <translation>SD(TF) 卡工具</translation>
    </message>
    <message>
        <source>note:SD/TF card is a tool, so data will not save within project file, please backup it alone!</source>
        <translation>注意: SD/TF 卡只是工具，数据不会保存在工程文件中，请另行备份！</translation>
    </message>
    <message>
        <source>create sd card needed image info</source>
        <translation>生成 SD 卡所需的图片数据</translation>
    </message>
    <message>
        <source>create sd flush upgrade data</source>
        <translation>生成 SD 卡的闪存升级数据</translation>
    </message>
    <message>
        <source>init sd card and write in data</source>
        <translation>初始化 SD 卡并写入数据</translation>
    </message>
    <message>
        <source>memory size without a module</source>
        <translation>无模块时的存储容量</translation>
    </message>
    <message>
        <source>connected module&apos;s memory</source>
        <translation>已连接模块的存储容量</translation>
    </message>
    <message>
        <source>%1 MB (no module)</source>
        <translation>%1 MB（无模块）</translation>
    </message>
    <message>
        <source>未生成</source>
        <translation>未生成</translation>
    </message>
    <message>
        <source>已生成,长度:%1字节</source>
        <translation>已生成,长度:%1字节</translation>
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
        <source>the memory size must be 2, 4, 8 or 16 MB, not %1</source>
        <translation>存储容量必须是 2、4、8 或 16 MB，而不是 %1</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::sdui</name>
    <message>
        <source>SD(TF) card tool</source>
        <translation>SD(TF) 卡工具</translation>
    </message>
</context>
</TS>
