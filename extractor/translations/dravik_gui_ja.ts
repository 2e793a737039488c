<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>DlgCapRes</name>
    <message>
        <location filename="../gui/dlg_cap_res.cpp" line="+14"/>
        <source>Display Capacitance Coefficients</source>
        <translation>容量係数の表示</translation>
    </message>
</context>
<context>
    <name>DlgFormSel</name>
    <message>
        <location filename="../forms/DlgFormSel.ui" line="+6"/>
        <source>Select Data Format</source>
        <translation>データ形式の選択</translation>
    </message>
</context>
<context>
    <name>DlgNew</name>
    <message>
        <location filename="../forms/DlgNew.ui" line="+6"/>
        <source>New Project</source>
        <translation>新規プロジェクト</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Project&apos;s Name</source>
        <translation>プロジェクト名</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Project Folder</source>
        <translation>プロジェクトフォルダ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Macromodel Type</source>
        <translation>マクロモデルの種類</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>FEM solver</source>
        <translation>FEM ソルバ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Use</source>
        <translation>使う</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not Use</source>
        <translation>使わない</translation>
    </message>
</context>
<context>
    <name>DlgOptions</name>
    <message>
        <location filename="../gui/dlg_options.cpp" line="+21"/>
        <source>Default folder</source>
        <translation>既定のフォルダ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Project</source>
        <translation>プロジェクト</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+13"/>
        <location line="+6"/>
        <source>Analysis data</source>
        <translation>解析データ</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Analysis result data</source>
        <translation>解析結果データ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Default value</source>
        <translation>既定値</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Order of polynomial</source>
        <translation>多項式の次数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tool</source>
        <translation>ツール</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interpreter used to execute a script</source>
        <translation>スクリプトを実行するインタプリタ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Conversion script to DISP format</source>
        <translation>DISP 形式への変換スクリプト</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Conversion script to EIGEN format</source>
        <translation>EIGEN 形式への変換スクリプト</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Conversion script to CAP format</source>
        <translation>CAP 形式への変換スクリプト</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Execution script of eigenmode analysis</source>
        <translation>固有モード解析の実行スクリプト</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Execution script of capacitance analysis</source>
        <translation>容量解析の実行スクリプト</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File extension</source>
        <translation>ファイル拡張子</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+6"/>
        <source>Original displacement distribution under test load</source>
        <translation>元のテスト荷重での変位分布</translation>
    </message>
    <message>
        <location line="-4"/>
        <location line="+6"/>
        <source>Original eigenmode data</source>
        <translation>元の固有モードデータ</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+6"/>
        <source>Original capacitance coefficient data</source>
        <translation>元の容量係数データ</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>File Description</source>
        <translation>ファイルの説明</translation>
    </message>
</context>
<context>
    <name>DlgTable</name>
    <message>
        <location filename="../forms/DlgTable.ui" line="+14"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>Dravik_GUI</name>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="+7"/>
        <source>Dravik</source>
        <translation>Dravik</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Extraction Flow</source>
        <translation>抽出フロー</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Mode Analysis</source>
        <translation>モード解析</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Mode Selection</source>
        <translation>モード選択</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Capacitance Analysis</source>
        <translation>容量解析</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Capacitance Formula Extraction</source>
        <translation>容量式の抽出</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Node Selection</source>
        <translation>ノード選択</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Output</source>
        <translation>出力</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>labelabellabellabellabellabellabellabellabellabellabellabel</source>
        <translation>labelabellabellabellabellabellabellabellabellabellabellabel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Detail</source>
        <translation>詳細</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show Result</source>
        <translation>結果の表示</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Previous</source>
        <translation>前へ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Log Output</source>
        <translation>ログ出力</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tool</source>
        <translation>ツール</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>toolBar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New</source>
        <translation>新規作成</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show Version</source>
        <translation>バージョンの表示</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="+33"/>
        <source>folder where Python3 is installed</source>
        <translation>Python3 がインストールされたフォルダ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>script to convert to DISP format</source>
        <translation>DISP 形式への変換スクリプト</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>script to convert to EIGEN format</source>
        <translation>EIGEN 形式への変換スクリプト</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>script to convert to CAP format</source>
        <translation>CAP 形式への変換スクリプト</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>script to execute eigen mode analysis</source>
        <translation>固有モード解析の実行スクリプト</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>script to execute capacitance analysis</source>
        <translation>容量解析の実行スクリプト</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>engine to extract macromodels</source>
        <translation>マクロモデル抽出エンジン</translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="+83"/>
        <source>check EIGEN file: </source>
        <translation>EIGEN ファイルの検査: </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>check CAP file: </source>
        <translation>CAP ファイルの検査: </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>check DISP file: </source>
        <translation>DISP ファイルの検査: </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>number of nodes is not the same: </source>
        <translation>ノード数が一致しません: </translation>
    </message>
    <message>
        <location line="+102"/>
        <source>Please input the column.</source>
        <translation>この列を入力してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The extension of this file is invalid.
</source>
        <translation>このファイルの拡張子が不正です。
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Please input analysis data file correctly.</source>
        <translation>解析データファイルを正しく入力してください。</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+10"/>
        <location line="+4"/>
        <source>This file does not exist.
</source>
        <translation>このファイルは存在しません。
</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Please input displacement distribution under test load correctly</source>
        <translation>テスト荷重での変位分布を正しく入力してください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This file does not exist
</source>
        <translation>このファイルは存在しません
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please input eigenmode data correctly.</source>
        <translation>固有モードデータを正しく入力してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Please input capacitance coefficient data correctly.</source>
        <translation>容量係数データを正しく入力してください。</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Invalid length unit.
</source>
        <translation>長さの単位が不正です。
</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Input length unit correctly.</source>
        <translation>長さの単位を正しく入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Length unit must be positive real number</source>
        <translation>長さの単位は正の実数にしてください</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Input number of modes</source>
        <translation>モード数を入力してください</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+27"/>
        <location line="+39"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="-65"/>
        <source>Number of modes must be positive integer.</source>
        <translation>モード数は正の整数にしてください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The analysis data file cannot be read, so the number of modes the structure has is not known.</source>
        <translation>解析データファイルを読めないため、構造が持つモード数が分かりません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The structure has %1 unknowns with mass, so it has at most %1 modes.</source>
        <translation>構造の質量を持つ未知数は %1 個なので、モード数は最大 %1 です。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Input minimum contribution.</source>
        <translation>最小寄与率を入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input maximum contribution.</source>
        <translation>最大寄与率を入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input contribution step.</source>
        <translation>寄与率の刻みを入力してください。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Minimum contribution is over maxinum one.</source>
        <translation>最小寄与率が最大寄与率を超えています。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contribution step must be positive.</source>
        <translation>寄与率の刻みは正の値にしてください。</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The grid of contributions has over 1e308 points, more than the %1 a capacitance analysis takes.</source>
        <translation>寄与率の格子点が 1e308 点を超え、容量解析で扱える最大 %1 点を超えています。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The grid of contributions has %1 points, more than the %2 a capacitance analysis takes.</source>
        <translation>寄与率の格子点が %1 点あり、容量解析で扱える最大 %2 点を超えています。</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Input natural number.</source>
        <translation>自然数を入力してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Input formula order.</source>
        <translation>式の次数を入力してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Input order.</source>
        <translation>次数を入力してください。</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Input node number</source>
        <translation>ノード番号を入力してください</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Invalid value</source>
        <translation>不正な値</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input positive integer</source>
        <translation>正の整数を入力してください</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The conductor %1 has this name too: each terminal of the macromodel needs a name of its own, whatever its case.</source>
        <translation>導体 %1 も同じ名前です。マクロモデルの端子には、大文字と小文字の違いによらず、それぞれ別の名前が必要です。</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Input a model output folder.</source>
        <translation>モデルの出力フォルダを入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This folder does not exist.</source>
        <translation>このフォルダは存在しません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input a model file name.</source>
        <translation>モデルファイル名を入力してください。</translation>
    </message>
    <message>
        <location filename="../core/interpreter_check.cpp" line="+38"/>
        <source>%1 does not run: %2</source>
        <translation>%1 を実行できません: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 gives no answer within %2 s.</source>
        <translation>%1 が %2 秒以内に応答しません。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 is not a Python interpreter that runs the scripts: %2</source>
        <translation>%1 はスクリプトを実行できる Python インタプリタではありません: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>it ends with exit code %1</source>
        <translation>終了コード %1 で終了しました</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is Python %2; the scripts need Python 3.</source>
        <translation>%1 は Python %2 です。スクリプトには Python 3 が必要です。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is Python 3 without %2, which the scripts need (Debian: python3-numpy, python3-scipy).</source>
        <translation>%1 は Python 3 ですが、スクリプトに必要な %2 がありません (Debian: python3-numpy, python3-scipy)。</translation>
    </message>
</context>
<context>
    <name>Mprj</name>
    <message>
        <location filename="../core/mprj_file.cpp" line="+88"/>
        <location line="+31"/>
        <source>No file Name</source>
        <translation>ファイル名がありません</translation>
    </message>
    <message>
        <location line="-16"/>
        <location line="+8"/>
        <source>failed to write</source>
        <translation>書き込めませんでした</translation>
    </message>
    <message>
        <location line="+94"/>
        <source> MODE_N_ANA asks %1 modes; at most %2 are possible.</source>
        <translation> MODE_N_ANA は %1 モードを求めていますが、可能なのは最大 %2 です。</translation>
    </message>
    <message>
        <location filename="../core/deck_names.cpp" line="+42"/>
        <source>The project&apos;s name must begin with a letter and hold only letters, digits and &quot;_&quot;, at most %1 characters, and not be anchor: it names the macromodel.</source>
        <translation>プロジェクト名はマクロモデルの名前になるため、英字で始め、英字・数字・&quot;_&quot; のみで %1 文字以内とし、anchor 以外にしてください。</translation>
    </message>
</context>
<context>
    <name>ProcManager</name>
    <message>
        <location filename="../core/proc_manager.cpp" line="+15"/>
        <source>Project Settings</source>
        <translation>プロジェクト設定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Modal Analysis</source>
        <translation>モード解析</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Modal Selection</source>
        <translation>モード選択</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Capacitance Analysis</source>
        <translation>容量解析</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Capacitance Formula Extraction</source>
        <translation>容量式の抽出</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nodal Selection</source>
        <translation>ノード選択</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File Output</source>
        <translation>ファイル出力</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All Processes Finished</source>
        <translation>全工程完了</translation>
    </message>
</context>
<context>
    <name>Util</name>
    <message>
        <location filename="../core/util.cpp" line="+14"/>
        <source>the %1-th column is invalid.</source>
        <translation>%1 列目が不正です。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>It is in %1 format</source>
        <translation>%1 形式です</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>invalid line.</source>
        <translation>不正な行です。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>invalid keyword.</source>
        <translation>不正なキーワードです。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>invalid number of columns.</source>
        <translation>列数が不正です。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>start with %1.</source>
        <translation>%1 で始めてください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the %1-th column must have positive integer.</source>
        <translation>%1 列目は正の整数にしてください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 line must be followed.</source>
        <translation>%1 行が続く必要があります。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>short of columns</source>
        <translation>列が足りません</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 does not exist</source>
        <translation>%1 が存在しません</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>failed to open</source>
        <translation>開けませんでした</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 has already been defined.</source>
        <translation>%1 はすでに定義されています。</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Remove folder</source>
        <translation>フォルダの削除</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Creating list of deleted targets...</source>
        <translation>削除対象の一覧を作成しています...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Deleting files...</source>
        <translation>ファイルを削除しています...</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Save folder</source>
        <translation>フォルダの保存</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Creating file list...</source>
        <translation>ファイル一覧を作成しています...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Copying files...</source>
        <translation>ファイルをコピーしています...</translation>
    </message>
</context>
<context>
    <name>dravik::DlgNew</name>
    <message>
        <location filename="../gui/dlg_new.cpp" line="+23"/>
        <source>Select a folder</source>
        <translation>フォルダの選択</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+6"/>
        <location line="+5"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Input the project&apos;s name.</source>
        <translation>プロジェクト名を入力してください。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Select the folder of the project</source>
        <translation>プロジェクトのフォルダを選択</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This folder does not exist.</source>
        <translation>このフォルダは存在しません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not a folder.</source>
        <translation>フォルダではありません。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The project with the same name exits.
</source>
        <translation>同じ名前のプロジェクトがあります。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you delete the old project?</source>
        <translation>古いプロジェクトを削除しますか?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The project folder cannot be created.</source>
        <translation>プロジェクトフォルダを作成できません。</translation>
    </message>
</context>
<context>
    <name>dravik::DlgOptions</name>
    <message>
        <location filename="../gui/dlg_options.cpp" line="+22"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Option settings</source>
        <translation>オプション設定</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>This directory does not exist.</source>
        <translation>このディレクトリは存在しません。</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+5"/>
        <source>Input a value.</source>
        <translation>値を入力してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Invalid value</source>
        <translation>不正な値</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input positive integer.</source>
        <translation>正の整数を入力してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This script does not exist.</source>
        <translation>このスクリプトは存在しません。</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
</context>
<context>
    <name>dravik::Dravik_GUI</name>
    <message>
        <location filename="../gui/dravik_files.cpp" line="+75"/>
        <location line="+189"/>
        <location filename="../gui/dravik_gui.cpp" line="+54"/>
        <location line="+88"/>
        <source>Orlanthe (Macromodel Extractor)</source>
        <translation>Orlanthe (マクロモデル抽出)</translation>
    </message>
    <message>
        <location line="-183"/>
        <location line="+68"/>
        <location line="+43"/>
        <location line="+34"/>
        <location line="+8"/>
        <source>Save Error</source>
        <translation>保存エラー</translation>
    </message>
    <message>
        <location line="-152"/>
        <source>%1 already exists.
Choose another file name, or move that folder away first.</source>
        <translation>%1 は既に存在します。
別のファイル名を選ぶか、先にそのフォルダを移動してください。</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+156"/>
        <location line="+11"/>
        <location filename="../gui/dravik_gui.cpp" line="+320"/>
        <location filename="../gui/dravik_pages.cpp" line="+538"/>
        <source>Confirmation</source>
        <translation>確認</translation>
    </message>
    <message>
        <location line="-159"/>
        <location line="+20"/>
        <source>There is a data you are editting.</source>
        <translation>編集中のデータがあります。</translation>
    </message>
    <message>
        <location line="-20"/>
        <location line="+20"/>
        <source>Do you save it?</source>
        <translation>保存しますか?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open a file</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+4"/>
        <source>File Load Error</source>
        <translation>ファイル読み込みエラー</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+53"/>
        <source>Save a project file</source>
        <translation>プロジェクトファイルの保存</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+54"/>
        <source>MPRJ Files (*.mprj)</source>
        <translation>MPRJ ファイル (*.mprj)</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Saving this project...</source>
        <translation>このプロジェクトを保存しています...</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Saving the project...</source>
        <translation>プロジェクトを保存しています...</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The copy cannot be written into the project&apos;s own folder.</source>
        <translation>コピーをプロジェクト自身のフォルダに書き込むことはできません。</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+8"/>
        <source>Is there data you are editting. Do you save it?</source>
        <translation>編集中のデータがあります。保存しますか?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Do you finish the application?</source>
        <translation>アプリケーションを終了しますか?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&lt;p&gt;Copyright (C) %1 the Velmora developers. All rights reserved.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Copyright (C) %1 the Velmora developers. All rights reserved.&lt;/p&gt;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Version information</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="-378"/>
        <source>Specify %1</source>
        <translation>%1 を指定</translation>
    </message>
    <message>
        <location line="-8"/>
        <location line="+12"/>
        <location line="+4"/>
        <location line="+16"/>
        <location line="+3"/>
        <location line="+5"/>
        <location line="+335"/>
        <location line="+26"/>
        <location line="+10"/>
        <location line="+26"/>
        <location filename="../gui/dravik_pages.cpp" line="-338"/>
        <location line="+64"/>
        <location line="+171"/>
        <location line="+4"/>
        <location filename="../gui/dravik_select.cpp" line="+77"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="-424"/>
        <source>Python3 is not installed in this directory.
</source>
        <translation>このディレクトリには Python3 がインストールされていません。
</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+14"/>
        <location line="+3"/>
        <source>Please specify a directory again.</source>
        <translation>ディレクトリをもう一度指定してください。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>executable format</source>
        <translation>実行形式</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Python script (*.py)</source>
        <translation>Python スクリプト (*.py)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Specification of %1</source>
        <translation>%1 の指定</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is not the %2.
Please specify again.</source>
        <translation>%1 は%2ではありません。
もう一度指定してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 does not exist.
Please specify again.</source>
        <translation>%1 が存在しません。
もう一度指定してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 was not specified correctly.
No macromodel can be extracted.</source>
        <translation>%1 が正しく指定されていません。
マクロモデルを抽出できません。</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>Executing...</source>
        <translation>実行中...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Macromodel extraction from a structural analysis: begin with File &gt; New.</source>
        <translation>構造解析からのマクロモデル抽出: ファイル &gt; 新規作成 から始めてください。</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>output MPRJ file</source>
        <translation>MPRJ ファイルの出力</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>Conformation</source>
        <translation>確認</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>You retry the following operations after you changed parameters.
</source>
        <translation>パラメータを変更したので、以下の操作をやり直します。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you save the temporary data?</source>
        <translation>一時データを保存しますか?</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 was cancelled</source>
        <translation>%1 は中止されました</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Finished %1</source>
        <translation>%1 が完了しました</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Error occurred in %1</source>
        <translation>%1 でエラーが発生しました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Please check the log</source>
        <translation>ログを確認してください</translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="-372"/>
        <source>Please setup the project.</source>
        <translation>プロジェクトを設定してください。</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Macromodel type</source>
        <translation>マクロモデルの種類</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Eigen mode data</source>
        <translation>固有モードデータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Capacitance coefficient data</source>
        <translation>容量係数データ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Analysis data file</source>
        <translation>解析データファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Displacement distribution under test load</source>
        <translation>テスト荷重での変位分布</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Length unit</source>
        <translation>長さの単位</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Please set modal analysis</source>
        <translation>モード解析を設定してください</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Number of modes</source>
        <translation>モード数</translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+141"/>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <location line="-141"/>
        <source>Modal analysis will be executed. Is it ok?</source>
        <translation>モード解析を実行します。よろしいですか?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Select modes.</source>
        <translation>モードを選択してください。</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+64"/>
        <source>Failed to load data.</source>
        <translation>データを読み込めませんでした。</translation>
    </message>
    <message>
        <location line="-57"/>
        <location line="+68"/>
        <source>Mode order</source>
        <translation>モード次数</translation>
    </message>
    <message>
        <location line="-68"/>
        <location line="+68"/>
        <source>Contribution under test load</source>
        <translation>テスト荷重での寄与率</translation>
    </message>
    <message>
        <location line="-67"/>
        <source>Frequency [Hz]</source>
        <translation>周波数 [Hz]</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Modal mass [kg]</source>
        <translation>モード質量 [kg]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scaling coefficient [m]</source>
        <translation>換算係数 [m]</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Select more than one mode.</source>
        <translation>1 つ以上のモードを選択してください。</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Set Capacitance Analysis Condition</source>
        <translation>容量解析条件の設定</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Minimum contribution</source>
        <translation>最小寄与率</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Maximum contribution</source>
        <translation>最大寄与率</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contribution step</source>
        <translation>寄与率の刻み</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Capacitance analysis will be executed. Is it ok?</source>
        <translation>容量解析を実行します。よろしいですか?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Please set the condition of capacitance formula derivation</source>
        <translation>容量式の導出条件を設定してください</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Formula type</source>
        <translation>式の種類</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+2"/>
        <source>Order of contribution</source>
        <translation>寄与率の次数</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1-th mode </source>
        <translation>%1 次モード </translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Select nodes.</source>
        <translation>ノードを選択してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Node id on the FEM model</source>
        <translation>FEM モデルのノード ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Node name on a macromodel</source>
        <translation>マクロモデルのノード名</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>No line is selected.</source>
        <translation>行が選択されていません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>All the lines cannot be removed</source>
        <translation>すべての行を削除することはできません</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Please set the condition for outputting a model file</source>
        <translation>モデルファイルの出力条件を設定してください</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Output format</source>
        <translation>出力形式</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Method of assigning modal damping ratio</source>
        <translation>モード減衰比の与え方</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Model output folder</source>
        <translation>モデルの出力フォルダ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Model file name</source>
        <translation>モデルファイル名</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>The same model file exists. Do you overwrite it?</source>
        <translation>同じモデルファイルがあります。上書きしますか?</translation>
    </message>
    <message>
        <location filename="../gui/dravik_select.cpp" line="-62"/>
        <source>Select Analysis Data file</source>
        <translation>解析データファイルの選択</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Select Eigen Mode File</source>
        <translation>固有モードファイルの選択</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Select Capacitance Coefficients File</source>
        <translation>容量係数ファイルの選択</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Select Displacement distribution under test load</source>
        <translation>テスト荷重での変位分布の選択</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>The name of selected directory is invalid
</source>
        <translation>選択したディレクトリの名前が不正です
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Specify the directory whose name ends with %1.</source>
        <translation>名前が %1 で終わるディレクトリを指定してください。</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Select Model Output Folder</source>
        <translation>モデルの出力フォルダの選択</translation>
    </message>
</context>
<context>
    <name>type</name>
    <message>
        <location filename="../core/mprj.cpp" line="+17"/>
        <source>in X element line</source>
        <translation>X 要素の行で指定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>using voltage source</source>
        <translation>電圧源を使用</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>polynomial</source>
        <translation>多項式</translation>
    </message>
</context>
</TS>
