<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>main</name>
    <message>
        <source>Another program is working in the folder %1: %2. Close it first, or start with another --workdir.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::FlowChart</name>
    <message>
        <source>open/create a project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>screen connect, retrieve data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manually setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setup basic parameter for this project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setup font used in this project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setup image used in this project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>edit batch interface/command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interface simulation design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create c code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload data to screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::StatusBarPanel</name>
    <message>
        <source>0M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reflash display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::TForm2</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>designer for the Tarvo colour LCD module</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tmainform</name>
    <message>
        <source>return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>project file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start/design flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create a new project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open a project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recent projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close current project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project file save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save as project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>serial port connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>command send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>project setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>font setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>graphic setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>batch interface setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>assist design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TF card tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>c code generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>input method table tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIF to JPG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>choose a project data file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tstartform</name>
    <message>
        <source>mode select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>online mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manual connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>offline mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>memory size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set batch interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setup font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setup image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>basic parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no file open, you can</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create a new project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open a exist project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recent projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or download a project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(double click file in the list below to auto download and open)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>recent</name>
    <message>
        <source>No longer found, taken off the recent projects: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>splash</name>
    <message>
        <source>The new program was not installed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
