// The engine's fixed texts that windows show: errors, questions, outcomes and log lines, word for
// word as the engine writes them (UTF-8). They are listed here, in the context "engine", so the
// translation files carry them; EngineText and DisplayText (ui/qt_text.h) put them in the
// window's language when a window shows one whole, or as a whole line of a log.
//
// The texts the engine builds around values (a port, a size, a file name) are listed as
// templates, %1, %2, ... standing for the values, which are kept as they are.
//
// Not listed: texts built of several pieces of which more than the values vary (the font
// settings' summary lines); texts that reach the module or the image (the detect command, the
// command catalogue's examples, GBK labels); and words the engine reads back from a control
// ("无串口" in the port box).
#include <QtGlobal>

#include "ui/qt_text.h"

namespace quelmo::ui {

const std::vector<const char*>& EngineFixedTexts() {
    static const std::vector<const char*> texts = {
        // link/device_link.h
        QT_TRANSLATE_NOOP("engine", "请先关闭串口!"),
        QT_TRANSLATE_NOOP("engine", "发现串口屏!"),
        QT_TRANSLATE_NOOP("engine", "没有发现串口屏!"),
        QT_TRANSLATE_NOOP("engine", "连接不上!"),
        QT_TRANSLATE_NOOP("engine", "未发现该串口连接有Veltra串口屏!"),
        QT_TRANSLATE_NOOP("engine", "强制串口到115200传输!"),
        QT_TRANSLATE_NOOP("engine", "连接日志:"),
        QT_TRANSLATE_NOOP("engine",
                          "错误检测是指无法正常连通的情况下,看屏显示信息确认发送是否正常,以及看连接日志的反馈确认接受是否正常"
                          "的一种检测手段,点击OK后开始检测!"),
        QT_TRANSLATE_NOOP("engine", "请先连接串口液晶屏再发送指令!"),
        QT_TRANSLATE_NOOP("engine", "命令已经超出串口屏缓冲区，后面的指令可能无法正确执行!"),
        QT_TRANSLATE_NOOP("engine", "串口屏未连接!"),
        QT_TRANSLATE_NOOP("engine", "非连线编辑"),
        QT_TRANSLATE_NOOP("engine", "串口连接已断开!"),
        QT_TRANSLATE_NOOP("engine", "no module is connected"),
        QT_TRANSLATE_NOOP("engine", "the screen size must be 1..999 on each side"),
        QT_TRANSLATE_NOOP("engine", "cannot name the pseudo-terminal"),
        QT_TRANSLATE_NOOP("engine", "cannot create an event"),
        // link/tcomm.h: the port's open errors; the two-line one is matched line by line.
        QT_TRANSLATE_NOOP("engine", "此串口已经打开"),
        QT_TRANSLATE_NOOP("engine", "打开串口出错"),
        QT_TRANSLATE_NOOP("engine", "此串口不存在或被占用"),
        QT_TRANSLATE_NOOP("engine", "初始化缓冲区出错"),
        QT_TRANSLATE_NOOP("engine", "无法创建事件"),
        QT_TRANSLATE_NOOP("engine", "无法创建读线程"),
        QT_TRANSLATE_NOOP("engine", "无法创建写线程"),
        // link/upload.h
        QT_TRANSLATE_NOOP("engine", "上传完成!"),
        QT_TRANSLATE_NOOP("engine", "上传完成! 您修改了串口屏的内存分区配置，需要重启(断电)配置才能生效！"),
        QT_TRANSLATE_NOOP("engine",
                          "您的串口无法收到回复数据,请检查连接或者在连接界面增大延时值，然后重新连接串口再次上传!"),
        QT_TRANSLATE_NOOP("engine", "数据接收错误!"),
        QT_TRANSLATE_NOOP("engine", "串口没有连接!"),
        QT_TRANSLATE_NOOP("engine", "正在获取信息...."),
        QT_TRANSLATE_NOOP("engine", "上传中......"),
        QT_TRANSLATE_NOOP("engine",
                          "the upload could not be checked: the module's answer to the confirming checksum query "
                          "could not be read"),
        // flash
        QT_TRANSLATE_NOOP("engine", "存储空间不够，请减少图片数量或全字库种类!"),
        QT_TRANSLATE_NOOP("engine", "cannot start the font engine"),
        // project
        QT_TRANSLATE_NOOP("engine", "文件格式不对"),
        QT_TRANSLATE_NOOP("engine", "波特率设置不正确,保存失败!"),
        QT_TRANSLATE_NOOP("engine", "工程名为空"),
        QT_TRANSLATE_NOOP("engine", "保存成功!"),
        QT_TRANSLATE_NOOP("engine", "no project is open"),
        QT_TRANSLATE_NOOP("engine", "the project file name is empty"),
        // editors
        QT_TRANSLATE_NOOP("engine",
                          "您没有预先点击批界面序号按钮,已确定修改的批界面编号,当前语句属于临时使用,无法存储!"),
        QT_TRANSLATE_NOOP("engine", "保存失败!语句超过1024字节,请减少!"),
        QT_TRANSLATE_NOOP("engine",
                          "导入老版本批界面数据将清除现在正在设计的所有批界面数据,请确定是否继续导入老版本数据!"),
        QT_TRANSLATE_NOOP("engine", "语句组必须以 SXY 等设置左上角坐标的语句开头"),
        QT_TRANSLATE_NOOP("engine", "语句组必须以 SXY(0,0); 语句结尾"),
        QT_TRANSLATE_NOOP("engine", "切换横屏"),
        QT_TRANSLATE_NOOP("engine", "切换竖屏"),
        // fonts
        QT_TRANSLATE_NOOP("engine", "未设置(需要设置才能生成点阵)"),
        QT_TRANSLATE_NOOP("engine", "汉字点阵生成完成！"),
        QT_TRANSLATE_NOOP("engine", "生成完成"),
        QT_TRANSLATE_NOOP("engine", "64点阵暂不支持全字库，请选择小字库(部分汉字)"),
        QT_TRANSLATE_NOOP("engine", "48点阵暂不支持GBK全字库，请选择GB2312全字库或小字库(部分汉字)"),
        QT_TRANSLATE_NOOP("engine", "点阵数据超出生成缓冲区"),
        // pictures and the screen
        QT_TRANSLATE_NOOP("engine", "GIF without frames"),
        QT_TRANSLATE_NOOP("engine", "GIF too large to decode"),
        QT_TRANSLATE_NOOP("engine", "the picture changed its size"),
        QT_TRANSLATE_NOOP("engine", "cannot write PNG"),
        // sdcard
        QT_TRANSLATE_NOOP("engine", "需要格式化,请点击按钮格式化!"),
        QT_TRANSLATE_NOOP("engine", "插入Veltra的TF卡,等待系统识别..."),
        QT_TRANSLATE_NOOP("engine", "类型：标准U盘或SD卡"),
        QT_TRANSLATE_NOOP("engine", "未格式化的盘(RAW)    "),
        QT_TRANSLATE_NOOP("engine", "发现TF卡....."),
        QT_TRANSLATE_NOOP("engine", "不需要格式化"),
        QT_TRANSLATE_NOOP("engine", "格式化完成!"),
        QT_TRANSLATE_NOOP("engine", "写入完成"),
        QT_TRANSLATE_NOOP("engine", "写入完成,请拔下tf卡!"),
        QT_TRANSLATE_NOOP("engine", "未生成"),
        QT_TRANSLATE_NOOP("engine", "需要先连接串口屏,才能生成!"),
        QT_TRANSLATE_NOOP("engine", "生成完成!"),
        QT_TRANSLATE_NOOP("engine", "no card has been found yet"),
        QT_TRANSLATE_NOOP("engine", "the picture data are too long to place an upgrade copy after them"),
        // shell: the update check and the start page's downloads
        QT_TRANSLATE_NOOP("engine", "检测是否有版本升级..."),
        QT_TRANSLATE_NOOP("engine", "下载原始数据文件..."),
        QT_TRANSLATE_NOOP("engine", "default.bin 文件没有下载成功,请重新启动下载."),
        QT_TRANSLATE_NOOP("engine", "下载升级程序..."),
        QT_TRANSLATE_NOOP("engine", "请在本页左侧选择相对应的按钮."),
        QT_TRANSLATE_NOOP("engine", "您选择了:"),
        QT_TRANSLATE_NOOP("engine", "根据网速不同，下载可能需要几秒到几分钟的时间，请耐心等待..."),
        QT_TRANSLATE_NOOP("engine", "开始下载........."),
        QT_TRANSLATE_NOOP("engine", "下载完成，开始解包"),
        QT_TRANSLATE_NOOP("engine", "cannot start a download"),
        QT_TRANSLATE_NOOP("engine", "no server is set"),
        QT_TRANSLATE_NOOP("engine", "no server is set (QUELMO_SERVER)"),
    };
    return texts;
}

const std::vector<const char*>& EngineTextTemplates() {
    static const std::vector<const char*> templates = {
        // link: the status panel's lines, the port lost, the connection log
        QT_TRANSLATE_NOOP("engine", "连接: SN:%1"),
        QT_TRANSLATE_NOOP("engine", "分辨率: %1X%2   内存:%3M"),
        QT_TRANSLATE_NOOP("engine", "串口%1已断开,连接已关闭。请检查连接线后重新连接串口屏!"),
        QT_TRANSLATE_NOOP("engine", "当前版本的Quelmo只支持V5.5+的串口屏,您当前连接的设备是%1;请按照说明书进行升级后再使用新版Quelmo);"),
        QT_TRANSLATE_NOOP("engine", "发送:%1"),
        QT_TRANSLATE_NOOP("engine", "测试%1 @ %2"),
        // project and shell questions
        QT_TRANSLATE_NOOP("engine", "是否保存工程:%1 到工程文件:%2"),
        QT_TRANSLATE_NOOP("engine", "发现新版本:%1  当前版本:%2   是否升级?"),
        // pictures
        QT_TRANSLATE_NOOP("engine", "已经发现:%1.jpg 文件存在，是否覆盖？"),
        // fonts: the build's log and refusals
        QT_TRANSLATE_NOOP("engine", "使用字体:%1"),
        QT_TRANSLATE_NOOP("engine", "实际字体:%1"),
        QT_TRANSLATE_NOOP("engine", "自动使用参数: 大小:%1 X偏:%2 Y偏:%3"),
        QT_TRANSLATE_NOOP("engine", "自动使用参数: 宽:%1 高:%2 X偏:%3 Y偏:%4"),
        QT_TRANSLATE_NOOP("engine", "开始生成%1点阵的asc字符"),
        QT_TRANSLATE_NOOP("engine", "开始生成%1点阵的汉字"),
        QT_TRANSLATE_NOOP("engine", "%1点阵的字符超过%2个，请减少字符"),
        QT_TRANSLATE_NOOP("engine", "小字库点阵数据超过%1字节，请减少字符"),
        QT_TRANSLATE_NOOP("engine", "%1点阵%2全字库需要%3字节，超出点阵缓冲区，请选择GB2312全字库或小字库(部分汉字)"),
        // sdcard
        QT_TRANSLATE_NOOP("engine", "发现TF卡:%1"),
        QT_TRANSLATE_NOOP("engine", "大小：%1"),
        QT_TRANSLATE_NOOP("engine", "发现带有文件系统的TF卡(大小:%1字节),需要格式化"),
        QT_TRANSLATE_NOOP("engine", "发现GPU盘,大小:%1字节"),
        QT_TRANSLATE_NOOP("engine", "GPU盘大小：%1"),
        QT_TRANSLATE_NOOP("engine", "格式化GPU盘:%1字节"),
        QT_TRANSLATE_NOOP("engine", "数据写入:%1"),
        QT_TRANSLATE_NOOP("engine", "已生成,长度:%1字节"),
    };
    return templates;
}

}  // namespace quelmo::ui
