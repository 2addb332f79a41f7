<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>quelmo::ui::FacePreview</name>
    <message>
        <source>no installed face</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::GifForm</name>
    <message>
        <source>1. choose GIF file for conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 save into image folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>important note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... due to the limit of MCU memory, can not fully support image transparent, so a part of transparent GIF can not display, please do your best to try to use none transparent GIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 x %3, %n frame(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>strip of %1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kept %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PicForm</name>
    <message>
        <source>dither to RGB565</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD card picture list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add pictures…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reflash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sort file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program to show folders is installed. The picture folder is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.gif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture folder already holds %1. Replace them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) added</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s), named after their places</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PictureListModel</name>
    <message>
        <source>not loaded: the list holds %1 pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: too large for the module, left out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tsdioform</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
