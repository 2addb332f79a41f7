<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>zone %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>menu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::ArrangeBar</name>
    <message>
        <source>arrange frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align the left edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align the right edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align the top edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align the bottom edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line the centres up one above the other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line the centres up side by side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Across</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>distribute evenly across</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>distribute evenly down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give the current frame&apos;s width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give the current frame&apos;s height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>selected frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align centres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align middles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>distribute across</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>distribute down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same height</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::DesignStatus</name>
    <message>
        <source>x %1  y %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: x %2  y %3  w %4  h %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lines selected</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quelmo::ui::FrameDragTool</name>
    <message>
        <source>drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::GridPanel</name>
    <message>
        <source>change parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>choose</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::LinePanel</name>
    <message>
        <source>type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>direct edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>assist design</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::LineTools</name>
    <message>
        <source>Copy lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paste</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::LiveControl</name>
    <message>
        <source>live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>live: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the module received the design at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>live: on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>live: waiting to send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>live: not sent, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>live: off, %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageFlowView</name>
    <message>
        <source>page flow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageFlowWindow</name>
    <message>
        <source>page flow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageOverview</name>
    <message>
        <source>page overview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::PageSearchPanel</name>
    <message>
        <source>find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find in all pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 replaced on %2 pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not changed:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Ruler</name>
    <message>
        <source>ruler along the top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ruler along the left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Teditcmdform</name>
    <message>
        <source>assist design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>switch screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>end group design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::TouchLogPanel</name>
    <message>
        <source>touch log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, input &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tpjmform</name>
    <message>
        <source>overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preview page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page holds characters the module&apos;s character set (GBK) cannot show; it was not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not imported, the text is %1 bytes or longer: page %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not imported, the file could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::WorkKeeper</name>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
