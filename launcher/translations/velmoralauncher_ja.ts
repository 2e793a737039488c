<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>DlgSelLangClass</name>
    <message>
        <source>Select Language</source>
        <translation>言語の選択</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>VelmoraLauncher</name>
    <message>
        <source>(Circuit Analysis)</source>
        <translation>(回路解析)</translation>
    </message>
</context>
<context>
    <name>VelmoraLauncherClass</name>
    <message>
        <source>Velmora Launcher</source>
        <translation>Velmora ランチャー</translation>
    </message>
    <message>
        <source>MEMS/Circuit Simulator</source>
        <translation>MEMS/回路シミュレータ</translation>
    </message>
    <message>
        <source>Macromodel Extractor</source>
        <translation>マクロモデル抽出</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>終了</translation>
    </message>
</context>
</TS>
