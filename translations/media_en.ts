<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>quelmo::ui::FaceDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The text holds characters that GBK cannot store; remove them and press OK again.</source>
        <translation>The text holds characters that GBK cannot store; remove them and press OK again.</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::FacePreview</name>
    <message>
        <source>no installed face</source>
        <translation>no installed face</translation>
    </message>
    <message>
        <source>实际字体: -</source>
        <translation>Actual font: -</translation>
    </message>
    <message>
        <source>实际字体: %1</source>
        <translation>Actual font: %1</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::GifForm</name>
    <message>
        <source>1. choose GIF file for conversion</source>
        <translation>1. choose GIF file for conversion</translation>
    </message>
    <message>
        <source>2 convert</source>
        <translation>2 convert</translation>
    </message>
    <message>
        <source>3 save into image folder</source>
        <translation>3 save into image folder</translation>
    </message>
    <message>
        <source>Check image</source>
        <translation>Check image</translation>
    </message>
    <message>
        <source>important note:</source>
        <translation>important note:</translation>
    </message>
    <message>
        <source>... due to the limit of MCU memory, can not fully support image transparent, so a part of transparent GIF can not display, please do your best to try to use none transparent GIF</source>
        <translation>... due to the limit of MCU memory, can not fully support image transparent, so a part of transparent GIF can not display, please do your best to try to use none transparent GIF</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 x %3, %n frame(s)</source>
        <translation>
            <numerusform>%1: %2 x %3, %n frame</numerusform>
            <numerusform>%1: %2 x %3, %n frames</numerusform>
        </translation>
    </message>
    <message>
        <source>strip of %1 x %2</source>
        <translation>strip of %1 x %2</translation>
    </message>
    <message>
        <source>kept %1</source>
        <translation>kept %1</translation>
    </message>
    <message>
        <source>saved %1</source>
        <translation>saved %1</translation>
    </message>
    <message>
        <source>gif2jpg</source>
        <translation>gif2jpg</translation>
    </message>
    <message>
        <source>choose an image file</source>
        <translation>choose an image file</translation>
    </message>
    <message>
        <source>GIF图形文件 (*.gif)</source>
        <translation>GIF images (*.gif)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>已经发现:%1.jpg 文件存在，是否覆盖？</source>
        <translation>%1.jpg already exists. Overwrite it?</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PicForm</name>
    <message>
        <source>dither to RGB565</source>
        <translation>dither to RGB565</translation>
    </message>
    <message>
        <source>picture list</source>
        <translation>picture list</translation>
    </message>
    <message>
        <source>SD card picture list</source>
        <translation>SD card picture list</translation>
    </message>
    <message>
        <source>add pictures…</source>
        <translation>add pictures…</translation>
    </message>
    <message>
        <source>open folder</source>
        <translation>open folder</translation>
    </message>
    <message>
        <source>reflash</source>
        <translation>reflash</translation>
    </message>
    <message>
        <source>sort file name</source>
        <translation>sort file name</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>folder: %1</source>
        <translation>folder: %1</translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation>cannot create %1: %2</translation>
    </message>
    <message>
        <source>No program to show folders is installed. The picture folder is %1</source>
        <translation>No program to show folders is installed. The picture folder is %1</translation>
    </message>
    <message>
        <source>add pictures</source>
        <translation>add pictures</translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.gif)</source>
        <translation>Pictures (*.jpg *.jpeg *.gif)</translation>
    </message>
    <message>
        <source>The picture folder already holds %1. Replace them?</source>
        <translation>The picture folder already holds %1. Replace them?</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) added</source>
        <translation>
            <numerusform>%n picture added</numerusform>
            <numerusform>%n pictures added</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s)</source>
        <translation>
            <numerusform>%n picture</numerusform>
            <numerusform>%n pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s), named after their places</source>
        <translation>
            <numerusform>%n picture, named after its place</numerusform>
            <numerusform>%n pictures, named after their places</numerusform>
        </translation>
    </message>
    <message>
        <source>生成完成!</source>
        <translation>Generation complete!</translation>
    </message>
    <message>
        <source>图片生成完成!</source>
        <translation>Pictures generated!</translation>
    </message>
    <message>
        <source>%1: the SD card&apos;s list takes JPEG pictures only</source>
        <translation>%1: the SD card&apos;s list takes JPEG pictures only</translation>
    </message>
    <message>
        <source>%1: not a JPEG or GIF picture</source>
        <translation>%1: not a JPEG or GIF picture</translation>
    </message>
    <message>
        <source>%1: already in the picture folder</source>
        <translation>%1: already in the picture folder</translation>
    </message>
    <message>
        <source>%1: no picture number is left (the last is %2)</source>
        <translation>%1: no picture number is left (the last is %2)</translation>
    </message>
    <message>
        <source>picture %1 left out: the list holds %2 pictures</source>
        <translation>picture %1 left out: the list holds %2 pictures</translation>
    </message>
    <message>
        <source>picture %1 left out: %2 x %3 pixels is more than the module shows (%4 x %5 at most)</source>
        <translation>picture %1 left out: %2 x %3 pixels is more than the module shows (%4 x %5 at most)</translation>
    </message>
    <message>
        <source>picture %1 left out: its pixels do not fit in the picture data</source>
        <translation>picture %1 left out: its pixels do not fit in the picture data</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PictureListModel</name>
    <message>
        <source>not loaded: the list holds %1 pictures</source>
        <translation>not loaded: the list holds %1 pictures</translation>
    </message>
    <message>
        <source>: too large for the module, left out</source>
        <translation>: too large for the module, left out</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tasceditform</name>
    <message>
        <source>Setup ASC Font</source>
        <translation>Setup ASC Font</translation>
    </message>
    <message>
        <source>Force same width</source>
        <translation>Force same width</translation>
    </message>
    <message>
        <source>All use ASC</source>
        <translation>All use ASC</translation>
    </message>
    <message>
        <source>Partially use ASC</source>
        <translation>Partially use ASC</translation>
    </message>
    <message>
        <source>当前设置%1点阵英文字符</source>
        <translation>Current setting: %1 px English characters</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tfonteditform</name>
    <message>
        <source>12*24px half? ASC char</source>
        <translation>12*24px half-width ASC char</translation>
    </message>
    <message>
        <source>24px small font library</source>
        <translation>24px small font library</translation>
    </message>
    <message>
        <source>16*32px half? ASC char</source>
        <translation>16*32px half-width ASC char</translation>
    </message>
    <message>
        <source>32px small font library</source>
        <translation>32px small font library</translation>
    </message>
    <message>
        <source>24*48 px half? ASC char</source>
        <translation>24*48 px half-width ASC char</translation>
    </message>
    <message>
        <source>48px small font library</source>
        <translation>48px small font library</translation>
    </message>
    <message>
        <source>32*64 px half? ASC char</source>
        <translation>32*64 px half-width ASC char</translation>
    </message>
    <message>
        <source>64px small font library</source>
        <translation>64px small font library</translation>
    </message>
    <message>
        <source>Characters pixels setup</source>
        <translation>Characters pixels setup</translation>
    </message>
    <message>
        <source>12px chinese (build in)</source>
        <translation>12px chinese (built in)</translation>
    </message>
    <message>
        <source>5*7 ASC standard char(build in)</source>
        <translation>5*7 ASC standard char(built in)</translation>
    </message>
    <message>
        <source>16px chinese (build in)</source>
        <translation>16px chinese (built in)</translation>
    </message>
    <message>
        <source>8*16 ASC standard char(build in)</source>
        <translation>8*16 ASC standard char(built in)</translation>
    </message>
    <message>
        <source>Turn on GBK16 full font library</source>
        <translation>Turn on GBK16 full font library</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>setup</translation>
    </message>
    <message>
        <source>Note: Need to finish all above 8 setup, then can generate pixel data</source>
        <translation>Note: Need to finish all above 8 setup, then can generate pixel data</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>未设置(需要设置才能生成点阵)</source>
        <translation>Not set up (needed before the bitmaps can be made)</translation>
    </message>
    <message>
        <source>字体:%1  部分汉字(小字库)</source>
        <translation>Font: %1  some Chinese characters (small library)</translation>
    </message>
    <message>
        <source>字体:%1  GB2312汉字(简体全字库)</source>
        <translation>Font: %1  GB2312 Chinese (full simplified library)</translation>
    </message>
    <message>
        <source>字体:%1  GBK汉字(简繁体全字库)</source>
        <translation>Font: %1  GBK Chinese (full simplified and traditional library)</translation>
    </message>
    <message>
        <source>字体:%1  全部96个ASC字符 强制等宽</source>
        <translation>Font: %1  all 96 ASC characters, same width</translation>
    </message>
    <message>
        <source>字体:%1  部分ASC字符 强制等宽</source>
        <translation>Font: %1  some ASC characters, same width</translation>
    </message>
    <message>
        <source>字体:%1  全部96个ASC字符</source>
        <translation>Font: %1  all 96 ASC characters</translation>
    </message>
    <message>
        <source>字体:%1  部分ASC字符</source>
        <translation>Font: %1  some ASC characters</translation>
    </message>
    <message>
        <source>%1px</source>
        <translation>%1 px</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::ThzeditForm</name>
    <message>
        <source>edit chinese setup</source>
        <translation>edit chinese setup</translation>
    </message>
    <message>
        <source>use a part of chinese</source>
        <translation>use a part of chinese</translation>
    </message>
    <message>
        <source>all use GB2312 chinese (6763 chinese + 682 full  type chars)</source>
        <translation>all use GB2312 chinese (6763 chinese + 682 full  type chars)</translation>
    </message>
    <message>
        <source>all use GBK chinese (21003 chinese words and characters, include all)</source>
        <translation>all use GBK chinese (21003 chinese words and characters, include all)</translation>
    </message>
    <message>
        <source>当前设置%1点阵汉字</source>
        <translation>Current setting: %1 px Chinese characters</translation>
    </message>
    <message>
        <source>64点阵暂不支持全字库，请选择小字库(部分汉字)</source>
        <translation>The 64 px size does not support a full library yet. Choose the small library (some Chinese characters).</translation>
    </message>
    <message>
        <source>48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)</source>
        <translation>The 48 px size does not support the full GBK library yet. Choose the full GB2312 library or the small library (some Chinese characters).</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Trunfontform</name>
    <message>
        <source>font library make</source>
        <translation>font library make</translation>
    </message>
    <message>
        <source>create logs</source>
        <translation>create logs</translation>
    </message>
    <message>
        <source>make all pixels</source>
        <translation>make all pixels</translation>
    </message>
    <message>
        <source>汉字点阵生成完成！</source>
        <translation>Chinese character bitmaps generated!</translation>
    </message>
    <message>
        <source>使用字体:%1</source>
        <translation>Font used: %1</translation>
    </message>
    <message>
        <source>实际字体:%1</source>
        <translation>Actual font: %1</translation>
    </message>
    <message>
        <source>自动使用参数: 大小:%1 X偏:%2 Y偏:%3</source>
        <translation>Automatic parameters: size: %1 X offset: %2 Y offset: %3</translation>
    </message>
    <message>
        <source>自动使用参数: 宽:%1 高:%2 X偏:%3 Y偏:%4</source>
        <translation>Automatic parameters: width: %1 height: %2 X offset: %3 Y offset: %4</translation>
    </message>
    <message>
        <source>开始生成%1点阵的asc字符</source>
        <translation>Making the %1 px ASC characters</translation>
    </message>
    <message>
        <source>开始生成%1点阵的汉字</source>
        <translation>Making the %1 px Chinese characters</translation>
    </message>
    <message>
        <source>生成完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)</source>
        <translation>The 48 px size does not support the full GBK library yet. Choose the full GB2312 library or the small library (some Chinese characters).</translation>
    </message>
    <message>
        <source>the face %1 cannot be opened (%2): it is damaged or cut short</source>
        <translation>the face %1 cannot be opened (%2): it is damaged or cut short</translation>
    </message>
    <message>
        <source>the face %1 (%2) cannot draw: %3 of its glyphs are damaged</source>
        <translation>the face %1 (%2) cannot draw: %3 of its glyphs are damaged</translation>
    </message>
    <message>
        <source>the face %1 (%2) cannot draw: every glyph came out blank</source>
        <translation>the face %1 (%2) cannot draw: every glyph came out blank</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>SD(TF) card tool</source>
        <translation>SD(TF) card tool</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>note:</translation>
    </message>
    <message>
        <source>1. sd card use physical sector read, so when plug into PCB will show up need format, just ignore this.</source>
        <translation>1. sd card use physical sector read, so when plug into PCB will show up need format, just ignore this.</translation>
    </message>
    <message>
        <source>2. to avoid choose wrong drive, please also remove all other removable disk!</source>
        <translation>2. to avoid choose wrong drive, please also remove all other removable disk!</translation>
    </message>
    <message>
        <source>3. please use high quality sd card to avoid unexpected error</source>
        <translation>3. please use high quality sd card to avoid unexpected error</translation>
    </message>
    <message>
        <source>4. tf supported 8m-8G</source>
        <translation>4. tf supported 8m-8G</translation>
    </message>
    <message>
        <source>1. start</source>
        <translation>1. start</translation>
    </message>
    <message>
        <source>2. insert card to recognize</source>
        <translation>2. insert card to recognize</translation>
    </message>
    <message>
        <source>3. check if need format</source>
        <translation>3. check if need format</translation>
    </message>
    <message>
        <source>4. data write in</source>
        <translation>4. data write in</translation>
    </message>
    <message>
        <source>start</source>
        <translation>start</translation>
    </message>
    <message>
        <source>format</source>
        <translation>format</translation>
    </message>
    <message>
        <source>data write in</source>
        <translation>data write in</translation>
    </message>
    <message>
        <source>system configure</source>
        <translation>system configure</translation>
    </message>
    <message>
        <source>write rom data into card for offline upgrade</source>
        <translation>write rom data into card for offline upgrade</translation>
    </message>
    <message>
        <source>please remove all removable device, include Tarvo card, and start</source>
        <translation>please remove all removable device, include Tarvo card, and start</translation>
    </message>
    <message>
        <source>插入Veltra的TF卡,等待系统识别...</source>
        <translation>Insert the Veltra TF card and wait for the system to recognise it...</translation>
    </message>
    <message>
        <source>发现带有文件系统的TF卡(大小:%1字节),需要格式化</source>
        <translation>Found a TF card with a file system (size: %1 bytes); it needs formatting</translation>
    </message>
    <message>
        <source>发现TF卡.....</source>
        <translation>Found a TF card.....</translation>
    </message>
    <message>
        <source>发现GPU盘,大小:%1字节</source>
        <translation>Found a GPU disk, size: %1 bytes</translation>
    </message>
    <message>
        <source>需要格式化,请点击按钮格式化!</source>
        <translation>The card needs formatting: please click the format button!</translation>
    </message>
    <message>
        <source>不需要格式化</source>
        <translation>No formatting needed</translation>
    </message>
    <message>
        <source>格式化GPU盘:%1字节</source>
        <translation>GPU disk formatted: %1 bytes</translation>
    </message>
    <message>
        <source>数据写入:%1</source>
        <translation>Writing data: %1</translation>
    </message>
    <message>
        <source>写入完成</source>
        <translation>Write complete</translation>
    </message>
    <message>
        <source>发现TF卡:%1</source>
        <translation>Found TF card: %1</translation>
    </message>
    <message>
        <source>大小：%1</source>
        <translation>Size: %1</translation>
    </message>
    <message>
        <source>类型：标准U盘或SD卡</source>
        <translation>Type: standard USB drive or SD card</translation>
    </message>
    <message>
        <source>未格式化的盘(RAW)    </source>
        <translation>Unformatted disk (RAW)    </translation>
    </message>
    <message>
        <source>GPU盘大小：%1</source>
        <translation>GPU disk size: %1</translation>
    </message>
    <message>
        <source>格式化完成!</source>
        <translation>Format complete!</translation>
    </message>
    <message>
        <source>写入完成,请拔下tf卡!</source>
        <translation>Write complete, please remove the TF card!</translation>
    </message>
    <message>
        <source>no card has been found yet</source>
        <translation>no card has been found yet</translation>
    </message>
    <message>
        <source>%1 is %2 bytes; the picture index holds %3</source>
        <translation>%1 is %2 bytes; the picture index holds %3</translation>
    </message>
    <message>
        <source>the upgrade copy %1 has not been made</source>
        <translation>the upgrade copy %1 has not been made</translation>
    </message>
    <message>
        <source>the picture data are too long to place an upgrade copy after them</source>
        <translation>the picture data are too long to place an upgrade copy after them</translation>
    </message>
    <message>
        <source>the data needs %1 bytes but the card holds %2</source>
        <translation>the data needs %1 bytes but the card holds %2</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tsdstartform</name>
    <message>
        <source>SD(TF) card tool</source>
        <translation>SD(TF) card tool</translation>
    </message>
    <message>
        <source>note:SD/TF card is a tool, so data will not save within project file, please backup it alone!</source>
        <translation>note:SD/TF card is a tool, so data will not save within project file, please backup it alone!</translation>
    </message>
    <message>
        <source>create sd card needed image info</source>
        <translation>create sd card needed image info</translation>
    </message>
    <message>
        <source>create sd flush upgrade data</source>
        <translation>create sd flush upgrade data</translation>
    </message>
    <message>
        <source>init sd card and write in data</source>
        <translation>init sd card and write in data</translation>
    </message>
    <message>
        <source>memory size without a module</source>
        <translation>memory size without a module</translation>
    </message>
    <message>
        <source>connected module&apos;s memory</source>
        <translation>connected module&apos;s memory</translation>
    </message>
    <message>
        <source>%1 MB (no module)</source>
        <translation>%1 MB (no module)</translation>
    </message>
    <message>
        <source>未生成</source>
        <translation>Not made</translation>
    </message>
    <message>
        <source>已生成,长度:%1字节</source>
        <translation>Made, length: %1 bytes</translation>
    </message>
    <message>
        <source>需要先连接串口屏,才能生成!</source>
        <translation>Connect the serial screen module first, then make it!</translation>
    </message>
    <message>
        <source>生成完成!</source>
        <translation>Generation complete!</translation>
    </message>
    <message>
        <source>the memory size must be 2, 4, 8 or 16 MB, not %1</source>
        <translation>the memory size must be 2, 4, 8 or 16 MB, not %1</translation>
    </message>
</context>
<context>
    <name>quelmo::ui::sdui</name>
    <message>
        <source>SD(TF) card tool</source>
        <translation>SD(TF) card tool</translation>
    </message>
</context>
</TS>
