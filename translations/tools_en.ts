<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>not in this run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same as the module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>differs from the module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::ProblemPanel</name>
    <message>
        <source>Problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>severity</source>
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
        <source>problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problems: %1 errors, %2 warnings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tcommconform</name>
    <message>
        <source>Auto search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting, wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When connected, not force to use 115200 which only used for sending data on low speed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>serial port connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connection log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low speed but more stable on large delay, default 3, range 3-15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please use PL2303, ch340, ft232 IC USBTTL cable!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tnewprjform</name>
    <message>
        <source>create a new project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>project file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>choose a project data file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tprjiniform</name>
    <message>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>project file parameter setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>parameter name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tpymbform</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quelmo::ui::Tsyncform</name>
    <message>
        <source>start sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload 24-64 small font library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload page info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload image info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>force to save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop transmission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data upload/sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto all data sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The flash image could not be built whole, so nothing was uploaded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
