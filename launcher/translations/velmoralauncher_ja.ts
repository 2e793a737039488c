<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>DlgSelLangClass</name>
    <message>
        <location filename="../forms/DlgSelLang.ui" line="+6"/>
        <source>Select Language</source>
        <translation>言語の選択</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>VelmoraLauncher</name>
    <message>
        <location filename="../velmora_launcher.cpp" line="+18"/>
        <source>(Circuit Analysis)</source>
        <translation>(回路解析)</translation>
    </message>
</context>
<context>
    <name>VelmoraLauncherClass</name>
    <message>
        <location filename="../forms/VelmoraLauncher.ui" line="+6"/>
        <source>Velmora Launcher</source>
        <translation>Velmora ランチャー</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>MEMS/Circuit Simulator</source>
        <translation>MEMS/回路シミュレータ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Macromodel Extractor</source>
        <translation>マクロモデル抽出</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Finish</source>
        <translation>終了</translation>
    </message>
</context>
</TS>
