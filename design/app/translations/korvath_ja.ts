<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Analyze</name>
    <message>
        <location filename="../../analysis/analyze.cpp" line="+21"/>
        <source>AC Analysis</source>
        <translation>AC 解析</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DC Analysis</source>
        <translation>DC 解析</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Transient Analysis</source>
        <translation>過渡解析</translation>
    </message>
</context>
<context>
    <name>Anchor</name>
    <message>
        <location filename="../../elements/anchor.cpp" line="+147"/>
        <source>x coordinate of the centre</source>
        <translation>中心の x 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>y coordinate of the centre</source>
        <translation>中心の y 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>z coordinate of the centre</source>
        <translation>中心の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>size along x</source>
        <translation>x 方向の大きさ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>size along y</source>
        <translation>y 方向の大きさ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: Size(X): please enter a positive value.
</source>
        <translation>%1: サイズ(X): 正の値を入力してください。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: Size(Y): please enter a positive value.
</source>
        <translation>%1: サイズ(Y): 正の値を入力してください。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: Size(Z): please enter a positive value.
</source>
        <translation>%1: サイズ(Z): 正の値を入力してください。
</translation>
    </message>
</context>
<context>
    <name>Beam</name>
    <message>
        <location filename="../../elements/beam.cpp" line="+17"/>
        <source>x coordinate of starting point</source>
        <translation>始点の x 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>y coordinate of starting point</source>
        <translation>始点の y 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>z coordinate of starting point</source>
        <translation>始点の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>x coordinate of terminal point</source>
        <translation>終点の x 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>y coordinate of terminal point</source>
        <translation>終点の y 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>z coordinate of terminal point</source>
        <translation>終点の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>width</source>
        <translation>幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>angle of left sidewall</source>
        <translation>左側壁の角度</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>angle of right sidewall</source>
        <translation>右側壁の角度</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation around the long axis</source>
        <translation>長軸まわりの回転</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>torsion constant</source>
        <translation>ねじり定数</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>tension</source>
        <translation>張力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>moment of inertia of area around Y axis</source>
        <translation>Y 軸まわりの断面二次モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>moment of inertia of area around Z axis</source>
        <translation>Z 軸まわりの断面二次モーメント</translation>
    </message>
    <message>
        <location line="+314"/>
        <source>%1: %2: please enter a positive value.
</source>
        <translation>%1: %2: 正の値を入力してください。
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2: please enter the value between -90 and 90.
</source>
        <translation>%1: %2: -90 から 90 の値を入力してください。
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2: please enter the value between 0 and 360.
</source>
        <translation>%1: %2: 0 から 360 の値を入力してください。
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2 and %3 have the same sign.
</source>
        <translation>%1: %2 と %3 が同じ符号です。
</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: please set a smaller value to %2, %3 or %4.
</source>
        <translation>%1: %2、%3 または %4 をより小さい値にしてください。
</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: the torsion constant cannot be calculated automatically.
</source>
        <translation>%1: ねじり定数を自動計算できません。
</translation>
    </message>
</context>
<context>
    <name>BeamGap</name>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="+13"/>
        <source>initial gap between electrodes</source>
        <translation>電極間の初期ギャップ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>initial shift</source>
        <translation>初期のずれ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>thickness of layer on 1st electrode</source>
        <translation>第 1 電極上の層の厚さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>thickness of layer on 2nd electrode</source>
        <translation>第 2 電極上の層の厚さ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>longitudinal overlap</source>
        <translation>縦方向の重なり</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>lateral overlap</source>
        <translation>横方向の重なり</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>capacitance</source>
        <translation>容量</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>contact resistance</source>
        <translation>接触抵抗</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>length of contact region</source>
        <translation>接触領域の長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>voltage</source>
        <translation>電圧</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 1st electrode in x direction</source>
        <translation>第 1 電極に働く x 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 1st electrode in y direction</source>
        <translation>第 1 電極に働く y 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 1st electrode in z direction</source>
        <translation>第 1 電極に働く z 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 1st electrode along x axis</source>
        <translation>第 1 電極に働く x 軸まわりの静電モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 1st electrode along y axis</source>
        <translation>第 1 電極に働く y 軸まわりの静電モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 1st electrode along z axis</source>
        <translation>第 1 電極に働く z 軸まわりの静電モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 2nd electrode in x direction</source>
        <translation>第 2 電極に働く x 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 2nd electrode in y direction</source>
        <translation>第 2 電極に働く y 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 2nd electrode in z direction</source>
        <translation>第 2 電極に働く z 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 2nd electrode along x axis</source>
        <translation>第 2 電極に働く x 軸まわりの静電モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 2nd electrode along y axis</source>
        <translation>第 2 電極に働く y 軸まわりの静電モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 2nd electrode along z axis</source>
        <translation>第 2 電極に働く z 軸まわりの静電モーメント</translation>
    </message>
</context>
<context>
    <name>CKorvathApp</name>
    <message>
        <location filename="../korvath_app.cpp" line="+146"/>
        <source>Material Data Parse Error</source>
        <translation>材料データの解析エラー</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to make the working directory: %1</source>
        <translation>作業ディレクトリを作成できませんでした: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The working directory %1 holds files that Korvath did not write; they are left alone and the analysis files go to %2.</source>
        <translation>作業ディレクトリ %1 には Korvath が書いたものではないファイルがあります。それらには手を付けず、解析ファイルは %2 に置きます。</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Select the path of the indispensable tool (%1)</source>
        <translation>必須ツールのパスを選択してください (%1)</translation>
    </message>
    <message>
        <location line="-31"/>
        <location line="+41"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The analysis cannot be exetuted because all the needed tools are not founded</source>
        <translation>必要なツールがすべて見つからないため、解析を実行できません</translation>
    </message>
</context>
<context>
    <name>Cap</name>
    <message>
        <location filename="../../elements/circuit_elements.cpp" line="+12"/>
        <source>capacitance</source>
        <translation>容量</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>current</source>
        <translation>電流</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>power</source>
        <translation>電力</translation>
    </message>
</context>
<context>
    <name>CircFrame</name>
    <message>
        <location filename="../../elements/circ_frame.cpp" line="+12"/>
        <source>x coordinate of center point</source>
        <translation>中心点の x 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>y coordinate of center point</source>
        <translation>中心点の y 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>z coordinate of center point</source>
        <translation>中心点の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>outer radius</source>
        <translation>外半径</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>inner radius</source>
        <translation>内半径</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along x axis</source>
        <translation>x 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along y axis</source>
        <translation>y 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along z axis</source>
        <translation>z 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>mass</source>
        <translation>質量</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>%1: %2: please enter a positive value.
</source>
        <translation>%1: %2: 正の値を入力してください。
</translation>
    </message>
</context>
<context>
    <name>CircRPlate</name>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="+14"/>
        <source>x coordinate of center point</source>
        <translation>中心点の x 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>y coordinate of center point</source>
        <translation>中心点の y 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>z coordinate of center point</source>
        <translation>中心点の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along x axis</source>
        <translation>x 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along y axis</source>
        <translation>y 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along z axis</source>
        <translation>z 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>number of etching holes in x direction</source>
        <translation>x 方向のエッチング穴の数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>number of etching holes in y direction</source>
        <translation>y 方向のエッチング穴の数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>size of etching holes in x direction</source>
        <translation>x 方向のエッチング穴のサイズ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>size of etching holes in y direction</source>
        <translation>y 方向のエッチング穴のサイズ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>offset of etching holes in x direction</source>
        <translation>x 方向のエッチング穴のオフセット</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>offset of etching holes in y direction</source>
        <translation>y 方向のエッチング穴のオフセット</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>mass</source>
        <translation>質量</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1: %2: please enter a positive value.
</source>
        <translation>%1: %2: 正の値を入力してください。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2: please enter a non-negative value.
</source>
        <translation>%1: %2: 0 以上の値を入力してください。
</translation>
    </message>
</context>
<context>
    <name>Comb</name>
    <message>
        <location filename="../../elements/comb.cpp" line="+22"/>
        <source>initial overlap in length direction</source>
        <translation>長さ方向の初期の重なり</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>initial gap1</source>
        <translation>初期ギャップ1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>initial gap2</source>
        <translation>初期ギャップ2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>finger width</source>
        <translation>櫛歯の幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>finger length</source>
        <translation>櫛歯の長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>thickness of structual part 1</source>
        <translation>構造部 1 の厚さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>thickness of structual part 2</source>
        <translation>構造部 2 の厚さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>number of fingers of structual part 2</source>
        <translation>構造部 2 の櫛歯の本数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>base width of structual part 1</source>
        <translation>構造部 1 の基部の幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>base width of structual part 2</source>
        <translation>構造部 2 の基部の幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>base length of structual part 1</source>
        <translation>構造部 1 の基部の長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>base length of structual part 2</source>
        <translation>構造部 2 の基部の長さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>initial shift in thickness direction</source>
        <translation>厚さ方向の初期のずれ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>x coordinate of center point</source>
        <translation>中心点の x 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>y coordinate of center point</source>
        <translation>中心点の y 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>z coordinate of center point</source>
        <translation>中心点の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>rotation angle along x axis</source>
        <translation>x 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>rotation angle along y axis</source>
        <translation>y 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>rotation angle along z axis</source>
        <translation>z 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>capacitance</source>
        <translation>容量</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>overlap in length direction</source>
        <translation>長さ方向の重なり</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>overlap in thickness direction</source>
        <translation>厚さ方向の重なり</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>height of structual part 1 above the substrate</source>
        <translation>基板からの構造部 1 の高さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>height of structual part 2 above the substrate</source>
        <translation>基板からの構造部 2 の高さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gap1</source>
        <translation>ギャップ1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gap2</source>
        <translation>ギャップ2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mechanical resistance of structual part 1 (X direction)</source>
        <translation>構造部 1 の機械抵抗 (X 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mechanical resistance of structual part 1 (Y direction)</source>
        <translation>構造部 1 の機械抵抗 (Y 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mechanical resistance of structual part 1 (Z direction)</source>
        <translation>構造部 1 の機械抵抗 (Z 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mechanical resistance of structual part 2 (X direction)</source>
        <translation>構造部 2 の機械抵抗 (X 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mechanical resistance of structual part 2 (Y direction)</source>
        <translation>構造部 2 の機械抵抗 (Y 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mechanical resistance of structual part 2 (Z direction)</source>
        <translation>構造部 2 の機械抵抗 (Z 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>spring resistance of structual part 1 (X direction)</source>
        <translation>構造部 1 のばね定数 (X 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>spring resistance of structual part 1 (Y direction)</source>
        <translation>構造部 1 のばね定数 (Y 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>spring resistance of structual part 1 (Z direction)</source>
        <translation>構造部 1 のばね定数 (Z 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>spring resistance of structual part 2 (X direction)</source>
        <translation>構造部 2 のばね定数 (X 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>spring resistance of structual part 2 (Y direction)</source>
        <translation>構造部 2 のばね定数 (Y 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>spring resistance of structual part 2 (Z direction)</source>
        <translation>構造部 2 のばね定数 (Z 方向)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mass of structual part 1</source>
        <translation>構造部 1 の質量</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mass of structual part 2</source>
        <translation>構造部 2 の質量</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force on structual part 1 (X direction)</source>
        <translation>構造部 1 に働く静電気力 (X 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force on structual part 1 (Y direction)</source>
        <translation>構造部 1 に働く静電気力 (Y 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force on structual part 1 (Z direction)</source>
        <translation>構造部 1 に働く静電気力 (Z 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force on structual part 2 (X direction)</source>
        <translation>構造部 2 に働く静電気力 (X 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force on structual part 2 (Y direction)</source>
        <translation>構造部 2 に働く静電気力 (Y 方向)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force on structual part 2 (Z direction)</source>
        <translation>構造部 2 に働く静電気力 (Z 方向)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>voltage</source>
        <translation>電圧</translation>
    </message>
    <message>
        <location line="+266"/>
        <source>relative permittivity</source>
        <translation>比誘電率</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>%1: %2 must be less than %3.
</source>
        <translation>%1: %2 は %3 より小さくしてください。
</translation>
    </message>
</context>
<context>
    <name>Damper</name>
    <message>
        <location filename="../../elements/damper.cpp" line="+141"/>
        <source>gas pressure</source>
        <translation>気体の圧力</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>damping coefficient %1</source>
        <translation>減衰係数 %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>spring constant %1</source>
        <translation>ばね定数 %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>air gap %1</source>
        <translation>エアギャップ %1</translation>
    </message>
</context>
<context>
    <name>DlgAccelProperty</name>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="+102"/>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
</context>
<context>
    <name>DlgAddMaterial</name>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="+82"/>
        <source>Add Gas</source>
        <translation>気体の追加</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Add Solid</source>
        <translation>固体の追加</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Input material Name.</source>
        <translation>材料名を入力してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Duplicate material</source>
        <translation>材料の重複</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 has already been registered.</source>
        <translation>%1 はすでに登録されています。</translation>
    </message>
</context>
<context>
    <name>DlgAddMaterialClass</name>
    <message>
        <location line="-50"/>
        <source>Material Name</source>
        <translation>材料名</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DlgAna</name>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="+71"/>
        <source>Analysis</source>
        <translation>解析</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parametric Sweep</source>
        <translation>パラメトリックスイープ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Output Parameters</source>
        <translation>出力パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Netlist</source>
        <translation>ネットリスト</translation>
    </message>
    <message>
        <location line="+75"/>
        <location line="+41"/>
        <location line="+21"/>
        <location line="+13"/>
        <location line="+12"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="-53"/>
        <source>The netlist was modified directly.</source>
        <translation>ネットリストが直接編集されています。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This modification is not synchronized with any analysis parameters and GUI.</source>
        <translation>この変更は解析パラメータにも画面にも反映されていません。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>If you show the other page, this modification will be cleared.</source>
        <translation>他のページを表示すると、この変更は破棄されます。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Is it OK?</source>
        <translation>よろしいですか?</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>A parametric sweep runs with one analysis only, and this netlist holds %1 analyses.</source>
        <translation>パラメトリックスイープは 1 つの解析でしか実行できませんが、このネットリストには %1 個の解析があります。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please turn the sweep off or leave one analysis.</source>
        <translation>スイープをオフにするか、解析を 1 つだけ残してください。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Please sweep a parameter that an element uses.</source>
        <translation>要素が使うパラメータをスイープしてください。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Please sweep a parameter that such values do not depend on.</source>
        <translation>これらの値が依存しないパラメータをスイープしてください。</translation>
    </message>
</context>
<context>
    <name>DlgAnaClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgAna.ui" line="+4"/>
        <source>Analysis Settings</source>
        <translation>解析設定</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Run</source>
        <translation>実行</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DlgAnaLog</name>
    <message>
        <location filename="../../analysis/ui/dlg_ana_log.cpp" line="+46"/>
        <source>time = %1 s (%p%)</source>
        <translation>時刻 = %1 s (%p%)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>time = %1 s</source>
        <translation>時刻 = %1 s</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The analysis is still running.</source>
        <translation>解析はまだ実行中です。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you stop it? (No closes this window and lets it run on.)</source>
        <translation>停止しますか? (「いいえ」を選ぶとこのウィンドウを閉じ、解析はそのまま続きます。)</translation>
    </message>
</context>
<context>
    <name>DlgAnaLogClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgAnaLog.ui" line="+6"/>
        <source>Running Analysis ....</source>
        <translation>解析を実行中 ....</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DlgAnchorProperty</name>
    <message>
        <location filename="../../properties/element_dialogs.cpp" line="+37"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
</context>
<context>
    <name>DlgBeamProperty</name>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="-53"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Damping</source>
        <translation>減衰</translation>
    </message>
</context>
<context>
    <name>DlgCSView</name>
    <message>
        <location filename="../../edit/dialogs/dlg_view_settings.cpp" line="+95"/>
        <source>X-Y plane</source>
        <translation>X-Y 平面</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Y-Z plane</source>
        <translation>Y-Z 平面</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>X-Z plane</source>
        <translation>X-Z 平面</translation>
    </message>
</context>
<context>
    <name>DlgCSViewClass</name>
    <message>
        <location line="-42"/>
        <source>Cross Section View Settings</source>
        <translation>断面表示の設定</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cross section direction</source>
        <translation>断面の方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cross section position</source>
        <translation>断面の位置</translation>
    </message>
</context>
<context>
    <name>DlgCapProperty</name>
    <message>
        <location filename="../../properties/element_dialogs.cpp" line="+11"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display</source>
        <translation>表示</translation>
    </message>
</context>
<context>
    <name>DlgCircFrameProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="+87"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Damping</source>
        <translation>減衰</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nodes</source>
        <translation>ノード</translation>
    </message>
</context>
<context>
    <name>DlgCircRPlateProperty</name>
    <message>
        <location line="-24"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Damping</source>
        <translation>減衰</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nodes</source>
        <translation>ノード</translation>
    </message>
</context>
<context>
    <name>DlgCombProperty</name>
    <message>
        <location line="-43"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Damping</source>
        <translation>減衰</translation>
    </message>
</context>
<context>
    <name>DlgCopy</name>
    <message>
        <location filename="../../edit/dialogs/dlg_copy.cpp" line="+84"/>
        <source>Parallel Copy</source>
        <translation>平行コピー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Arc-like Copy</source>
        <translation>円弧状コピー</translation>
    </message>
    <message>
        <location line="+186"/>
        <location line="+6"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>The model cannot hold so many new elements. Please enter a smaller number.</source>
        <translation>モデルにはこれほど多くの要素を追加できません。もっと小さい数を入力してください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>You make the elements be copied at the same position</source>
        <translation>要素が同じ位置にコピーされてしまいます</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+17"/>
        <source>Copying the elements...</source>
        <translation>要素をコピーしています...</translation>
    </message>
</context>
<context>
    <name>DlgCopyClass</name>
    <message>
        <location line="-257"/>
        <source>Copy the selected components</source>
        <translation>選択した部品のコピー</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Copy type</source>
        <translation>コピーの種類</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Copy position (relative position of the first component)</source>
        <translation>コピー位置 (最初の部品の相対位置)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+47"/>
        <source>Number</source>
        <translation>個数</translation>
    </message>
    <message>
        <location line="-42"/>
        <source>Copy position is synchronized with copy interval.</source>
        <translation>コピー位置をコピー間隔に合わせる</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Copy Interval (gap width of components except the first one)</source>
        <translation>コピー間隔 (2 個目以降の部品の間隔)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Mirror</source>
        <translation>鏡像</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Right-and-left</source>
        <translation>左右</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Up-and-Down</source>
        <translation>上下</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rotation</source>
        <translation>回転</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+19"/>
        <source>Angle [deg.]</source>
        <translation>角度 [度]</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Center position</source>
        <translation>中心位置</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DlgCrystalOrientation</name>
    <message>
        <location filename="../../files/dialogs/dlg_crystal_orientation.cpp" line="+84"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>X axis must be perpendicular to Y axis</source>
        <translation>X 軸は Y 軸と直交させてください</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Y axis must be perpendicular to Z axis</source>
        <translation>Y 軸は Z 軸と直交させてください</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Z axis must be perpendicular to X axis</source>
        <translation>Z 軸は X 軸と直交させてください</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
</context>
<context>
    <name>DlgCrystalOrientationClass</name>
    <message>
        <location line="-83"/>
        <source>Crystal Orientation of Coordinate Axis</source>
        <translation>座標軸の結晶方位</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>X Axis</source>
        <translation>X 軸</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Y Axis</source>
        <translation>Y 軸</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Z Axis</source>
        <translation>Z 軸</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DlgDivide</name>
    <message>
        <location filename="../../edit/dialogs/dlg_divide.cpp" line="+105"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The model cannot hold so many new elements. Please enter a smaller number.</source>
        <translation>モデルにはこれほど多くの要素を追加できません。もっと小さい数を入力してください。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Dividing the element...</source>
        <translation>要素を分割しています...</translation>
    </message>
</context>
<context>
    <name>DlgDivideClass</name>
    <message>
        <location line="-71"/>
        <source>Divide the Selected Element</source>
        <translation>選択要素の分割</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Number of division in X direction</source>
        <translation>X 方向の分割数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Number of division in Y direction</source>
        <translation>Y 方向の分割数</translation>
    </message>
</context>
<context>
    <name>DlgEOptions</name>
    <message>
        <location filename="../../edit/dialogs/dlg_info.cpp" line="+44"/>
        <source>When connecting mechanical components:</source>
        <translation>機械部品を接続するとき:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>When pushing &quot;analysis condition&quot; button:</source>
        <translation>「解析条件」ボタンを押したとき:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>check the topology of the mechanical components network</source>
        <translation>機械部品の回路網のトポロジーを検査する</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Are there anchors?</source>
        <translation>アンカーがあるか</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do all the mechanical nodes have the path to an anchor?</source>
        <translation>すべての機械ノードがアンカーへの経路を持つか</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>check the topology of the electric components network</source>
        <translation>電気部品の回路網のトポロジーを検査する</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Do all the electric nodes have the path to a ground or a node of a subcircuit?</source>
        <translation>すべての電気ノードがグランドまたはサブサーキットのノードへの経路を持つか</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>generates nodes of rigid plates automatically</source>
        <translation>剛体板のノードを自動で生成する</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>wires automatically</source>
        <translation>自動で配線する</translation>
    </message>
</context>
<context>
    <name>DlgEOptionsClass</name>
    <message>
        <location line="-40"/>
        <source>Edit Options</source>
        <translation>編集オプション</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Option</source>
        <translation>オプション</translation>
    </message>
</context>
<context>
    <name>DlgErrorLog</name>
    <message>
        <location filename="../../analysis/ui/dlg_error_log.cpp" line="+24"/>
        <source>Analysis Log - %1</source>
        <translation>解析ログ - %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to read the analysis log (%1).</source>
        <translation>解析ログを読み込めませんでした (%1)。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The log holds %1 MB; its last %2 MB are shown (%3).</source>
        <translation>ログは %1 MB あります。末尾の %2 MB を表示しています (%3)。</translation>
    </message>
</context>
<context>
    <name>DlgForceProperty</name>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="+29"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
</context>
<context>
    <name>DlgGapProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="+141"/>
        <source>Parameter</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Electrode Surface Film</source>
        <translation>電極表面膜</translation>
    </message>
</context>
<context>
    <name>DlgGndProperty</name>
    <message>
        <location filename="../../properties/element_dialogs.cpp" line="-7"/>
        <source>Display</source>
        <translation>表示</translation>
    </message>
</context>
<context>
    <name>DlgGrid</name>
    <message>
        <location filename="../../edit/dialogs/dlg_view_settings.cpp" line="+169"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+13"/>
        <source>Please enter a real number.</source>
        <translation>実数を入力してください。</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Grid size must be more than or equal to one pixel</source>
        <translation>グリッドの間隔は 1 ピクセル以上にしてください</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+5"/>
        <source>Grid size is too small.</source>
        <translation>グリッドの間隔が小さすぎます。</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>You must set the grid size to larger value or make the grid invisible.</source>
        <translation>グリッドの間隔を大きくするか、グリッドを非表示にしてください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please enter a real number which is more than zero</source>
        <translation>0 より大きい実数を入力してください</translation>
    </message>
</context>
<context>
    <name>DlgGridClass</name>
    <message>
        <location line="-103"/>
        <source>Grid Settings</source>
        <translation>グリッドの設定</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Display grid</source>
        <translation>グリッドを表示</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>User-defined (fixed)</source>
        <translation>ユーザー定義 (固定)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
</context>
<context>
    <name>DlgLBeamProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="+60"/>
        <source>Layers</source>
        <translation>層</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Damping</source>
        <translation>減衰</translation>
    </message>
</context>
<context>
    <name>DlgLayoutSettings</name>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="+53"/>
        <source>&amp;Add layer above</source>
        <translation>上に層を追加(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Convert to anchor</source>
        <translation>アンカーに変換(&amp;C)</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>Mask</source>
        <translation>マスク</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Thickness [um]</source>
        <translation>厚さ [um]</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Height [um]</source>
        <translation>高さ [um]</translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+41"/>
        <location line="+12"/>
        <location line="+10"/>
        <location line="+6"/>
        <location line="+8"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="-77"/>
        <source>invalid value</source>
        <translation>不正な値です</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Failed to delete the base layer.</source>
        <translation>基底層は削除できません。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Since anchor layer exists, this layer cannot be converted to anchor.</source>
        <translation>アンカー層がすでにあるため、この層はアンカーに変換できません。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Since mask%1 has more than two layers, it cannot be converted to anchor.</source>
        <translation>マスク%1 は 2 層より多いため、アンカーに変換できません。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Since this layer is on other ones, it cannot be converted to anchor.</source>
        <translation>この層は他の層の上にあるため、アンカーに変換できません。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Since other layers are on this one, it cannot be converted to anchor.</source>
        <translation>この層の上に他の層があるため、アンカーに変換できません。</translation>
    </message>
</context>
<context>
    <name>DlgLayoutSettingsClass</name>
    <message>
        <location line="-210"/>
        <source>Layout-to-Model Converter</source>
        <translation>レイアウト-モデル変換</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Top View</source>
        <translation>上面図</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Side View</source>
        <translation>側面図</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Layer Structure</source>
        <translation>層構造</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DlgMacromodelProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="-115"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display</source>
        <translation>表示</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Detail</source>
        <translation>詳細</translation>
    </message>
</context>
<context>
    <name>DlgMaterialManager</name>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="+468"/>
        <source>Material Database</source>
        <translation>材料データベース</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Solid</source>
        <translation>固体</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gas</source>
        <translation>気体</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Invalid Parameters</source>
        <translation>不正なパラメータ</translation>
    </message>
</context>
<context>
    <name>DlgModelInfo</name>
    <message>
        <location filename="../../edit/dialogs/dlg_info.cpp" line="+116"/>
        <source>Number of All Components: %1</source>
        <translation>全部品数: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Number of MEMS Components: %1</source>
        <translation>MEMS 部品数: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Number of Electric Components: %1</source>
        <translation>電気部品数: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Number of Each Components:</source>
        <translation>種類ごとの部品数:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Number of Wires: %1</source>
        <translation>配線数: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Number of Nodes: %1</source>
        <translation>ノード数: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Size: %1 x %2 x %3</source>
        <translation>サイズ: %1 x %2 x %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Calculation Time: %1 [sec]</source>
        <translation>計算時間: %1 [秒]</translation>
    </message>
</context>
<context>
    <name>DlgModelInfoClass</name>
    <message>
        <location line="-54"/>
        <source>Model Information</source>
        <translation>モデル情報</translation>
    </message>
</context>
<context>
    <name>DlgNewWiz</name>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="+59"/>
        <source>New Wizard</source>
        <translation>新規作成ウィザード</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>New</source>
        <translation>新規作成</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Load Layout</source>
        <translation>レイアウトの読み込み</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Load CAD data</source>
        <translation>CAD データの読み込み</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Model Name</source>
        <translation>モデル名</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>CAD File</source>
        <translation>CAD ファイル</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Layout File</source>
        <translation>レイアウトファイル</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Target Folder</source>
        <translation>保存先フォルダ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Projection Direction</source>
        <translation>投影方向</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+57"/>
        <location line="+81"/>
        <source>Select a directory</source>
        <translation>ディレクトリの選択</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+8"/>
        <location line="+5"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Select a directory which contains model files</source>
        <translation>モデルファイルのあるディレクトリを選択</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Enter a model name.</source>
        <translation>モデル名を入力してください。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Model (%1) exists. Do you clear this model?</source>
        <translation>モデル (%1) はすでにあります。このモデルを消去しますか?</translation>
    </message>
</context>
<context>
    <name>DlgPResistorProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="-12"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
</context>
<context>
    <name>DlgParamTunerResult</name>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_result.cpp" line="+18"/>
        <source>Parameter</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The optimizer left no summary of its run.</source>
        <translation>最適化プログラムは実行の概要を残しませんでした。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Objective: %1 at the start values, %2 at the result.</source>
        <translation>目的関数: 初期値で %1、結果で %2。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Converged after %1 simulator runs: the deviation %2 is within the tolerance %3 (%4).</source>
        <translation>シミュレータを %1 回実行して収束しました: 偏差 %2 は許容値 %3 (%4) 以内です。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Not converged: the search stopped after %1 simulator runs (%2) at the deviation %3, outside the tolerance %4 (%5).</source>
        <translation>収束していません: シミュレータを %1 回実行したところで探索が止まりました (%2)。偏差 %3 は許容値 %4 (%5) を超えています。</translation>
    </message>
</context>
<context>
    <name>DlgParamTunerResultClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgParamTunerResult.ui" line="+6"/>
        <source>Parameter Tuning Result</source>
        <translation>パラメータ調整の結果</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Apply to Model</source>
        <translation>モデルに適用</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>DlgParamTunerSetting</name>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="+323"/>
        <source>Tuning Parameter</source>
        <translation>調整パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+5"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
</context>
<context>
    <name>DlgParamTunerSettingClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgParamTunerSetting.ui" line="+4"/>
        <source>Parameter Tuning</source>
        <translation>パラメータ調整</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Execute</source>
        <translation>実行</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DlgPressureProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="+90"/>
        <source>Applied Surfaces</source>
        <translation>作用面</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
</context>
<context>
    <name>DlgProbeClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="+4"/>
        <source>Select the components</source>
        <translation>成分の選択</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Deselect All</source>
        <translation>すべて選択解除</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Displacement:</source>
        <translation>変位:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Angular Displacement:</source>
        <translation>角変位:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>θx</source>
        <translation>θx</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>θy</source>
        <translation>θy</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>θz</source>
        <translation>θz</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Velocity:</source>
        <translation>速度:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Vx</source>
        <translation>Vx</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Vy</source>
        <translation>Vy</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Vz</source>
        <translation>Vz</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Angular Velocity:</source>
        <translation>角速度:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ωx</source>
        <translation>ωx</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ωy</source>
        <translation>ωy</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ωz</source>
        <translation>ωz</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DlgProperty</name>
    <message>
        <location filename="../../properties/dlg_property.cpp" line="+115"/>
        <source>%1 (%2) Property</source>
        <translation>%1 (%2) のプロパティ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1s Property</source>
        <translation>%1 のプロパティ</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The element %1 is no longer in the model.</source>
        <translation>要素 %1 はもうモデルにありません。</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Invalid Parameters</source>
        <translation>不正なパラメータ</translation>
    </message>
</context>
<context>
    <name>DlgPropertyClass</name>
    <message>
        <location line="-109"/>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
</context>
<context>
    <name>DlgRectEPlateProperty</name>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="-24"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Damping</source>
        <translation>減衰</translation>
    </message>
</context>
<context>
    <name>DlgRectFrameProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="-116"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Damping</source>
        <translation>減衰</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nodes</source>
        <translation>ノード</translation>
    </message>
</context>
<context>
    <name>DlgRectRPlateProperty</name>
    <message>
        <location line="-23"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Damping</source>
        <translation>減衰</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nodes</source>
        <translation>ノード</translation>
    </message>
</context>
<context>
    <name>DlgResProperty</name>
    <message>
        <location filename="../../properties/element_dialogs.cpp" line="+13"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display</source>
        <translation>表示</translation>
    </message>
</context>
<context>
    <name>DlgRotationClass</name>
    <message>
        <location filename="../../edit/dialogs/dlg_rotation.cpp" line="+40"/>
        <source>In-plane Rotation</source>
        <translation>面内回転</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>rotational angle</source>
        <translation>回転角</translation>
    </message>
</context>
<context>
    <name>DlgScaleClass</name>
    <message>
        <location filename="../../edit/dialogs/dlg_view_settings.cpp" line="+109"/>
        <source>Scale</source>
        <translation>スケール</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>View scale (magnification)</source>
        <translation>表示スケール (倍率)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Physical scale (transform coefficient to [m] when outputting the netlist)</source>
        <translation>物理スケール (ネットリスト出力時の [m] への換算係数)</translation>
    </message>
</context>
<context>
    <name>DlgSelectElem</name>
    <message>
        <location filename="../../edit/dialogs/dlg_select.cpp" line="+47"/>
        <source>Select Target Whose Property Is Displayed</source>
        <translation>プロパティを表示する対象の選択</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>All</source>
        <translation>すべて</translation>
    </message>
</context>
<context>
    <name>DlgSelectGraphData</name>
    <message>
        <location filename="../../analysis/ui/dlg_select_graph_data.cpp" line="+73"/>
        <source>Failed to read the results of the run: %1 (%2).</source>
        <translation>解析結果を読み込めませんでした: %1 (%2)。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Please select sweep values which you want to graph.</source>
        <translation>グラフにするスイープ値を選択してください。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Please select items which you want to graph.</source>
        <translation>グラフにする項目を選択してください。</translation>
    </message>
    <message>
        <location line="+87"/>
        <location line="+9"/>
        <location line="+39"/>
        <location line="+9"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>Please select at least one sweep value.</source>
        <translation>スイープ値を 1 つ以上選択してください。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Please select at least one item to graph besides the scale.</source>
        <translation>スケールのほかに、グラフにする項目を 1 つ以上選択してください。</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>the graph data cannot be read back (%1): %2</source>
        <translation>グラフデータを読み戻せません (%1): %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the graph data cannot be written (%1): %2</source>
        <translation>グラフデータを書き込めません (%1): %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+9"/>
        <source>Failed to write the graph data: %1.</source>
        <translation>グラフデータを書き出せませんでした: %1。</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It may take much time to graph all items.
</source>
        <translation>すべての項目をグラフにすると時間がかかることがあります。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you really select all items?</source>
        <translation>本当にすべての項目を選択しますか?</translation>
    </message>
</context>
<context>
    <name>DlgSelectGraphDataClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgSelectGraphData.ui" line="+7"/>
        <source>Select Graph Data</source>
        <translation>グラフデータの選択</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Please select items which you want to graph.</source>
        <translation>グラフにする項目を選択してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deselect All</source>
        <translation>すべて選択解除</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Format:</source>
        <translation>形式:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Magnitude/Phase</source>
        <translation>振幅/位相</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Real/Image</source>
        <translation>実部/虚部</translation>
    </message>
    <message>
        <location line="+5"/>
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
    <name>DlgSelectNode</name>
    <message>
        <location filename="../../edit/dialogs/dlg_select.cpp" line="+46"/>
        <source>Select %1</source>
        <translation>%1 の選択</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Terminal%1</source>
        <translation>端子%1</translation>
    </message>
</context>
<context>
    <name>DlgSubcircuitProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="+89"/>
        <source>Content</source>
        <translation>内容</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display</source>
        <translation>表示</translation>
    </message>
</context>
<context>
    <name>DlgVsrcProperty</name>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="+82"/>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display</source>
        <translation>表示</translation>
    </message>
</context>
<context>
    <name>DoubleValidator</name>
    <message>
        <location filename="../../properties/validators.cpp" line="+60"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Input the value which is %1.</source>
        <translation>%1値を入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> and %1.</source>
        <translation>(かつ %1値)</translation>
    </message>
</context>
<context>
    <name>EPlate</name>
    <message>
        <location filename="../../elements/eplate.cpp" line="+17"/>
        <source>x coordinate of center point</source>
        <translation>中心点の x 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>y coordinate of center point</source>
        <translation>中心点の y 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>z coordinate of center point</source>
        <translation>中心点の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>width</source>
        <translation>幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along x axis</source>
        <translation>x 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along y axis</source>
        <translation>y 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along z axis</source>
        <translation>z 軸まわりの回転角</translation>
    </message>
</context>
<context>
    <name>ElemManager</name>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="+75"/>
        <source>%1 has no node and cannot be written into the netlist; please connect it or delete it.
</source>
        <translation>%1 にはノードがないため、ネットリストに書き出せません。接続するか削除してください。
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: terminal %2 has no node and cannot be written into the netlist; please connect it or delete the element.
</source>
        <translation>%1: 端子 %2 にはノードがないため、ネットリストに書き出せません。接続するか要素を削除してください。
</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: its mask layer has no material; please choose one.
</source>
        <translation>%1: マスク層に材料がありません。材料を選択してください。
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: its material %2 is not in the material database; please choose one.
</source>
        <translation>%1: 材料 %2 は材料データベースにありません。材料を選択してください。
</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Pressure Sorce (%1) is isolated.</source>
        <translation>圧力源 (%1) が孤立しています。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pick its surfaces (Select Surfaces in its property dialog) or delete it in the Load panel.</source>
        <translation>面を選択するか（プロパティダイアログの「面の選択」）、ロードパネルで削除してください。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>There is no fixed end.
Add an anchor to this model.</source>
        <translation>固定端がありません。
このモデルにアンカーを追加してください。</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>failed to check the topology of this model.</source>
        <translation>このモデルのトポロジーを検査できませんでした。</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Failed to check the topology of this model.</source>
        <translation>このモデルのトポロジーを検査できませんでした。</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The mechanical node shown below has</source>
        <translation>以下の機械ノードには</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The %1 mechanical nodes shown below have</source>
        <translation>以下の %1 個の機械ノードには</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> no path to an anchor.
</source>
        <translation> アンカーへの経路がありません。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mechanical Nodes: </source>
        <translation>機械ノード: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The electrical node shown below has</source>
        <translation>以下の電気ノードには</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The %1 electrical nodes shown below have</source>
        <translation>以下の %1 個の電気ノードには</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> no path to an ground or a terminal of a subcircuit.
</source>
        <translation> グランドまたはサブサーキットの端子への経路がありません。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Electrical Nodes: </source>
        <translation>電気ノード: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Do you simulate this model?

</source>
        <translation>このモデルをシミュレーションしますか?

</translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_formulas.cpp" line="+41"/>
        <source>%1: %2: the formula %3 does not evaluate.
</source>
        <translation>%1: %2: 式 %3 を評価できません。
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2: the formula %3 names %4, which is no global parameter.
</source>
        <translation>%1: %2: 式 %3 が使う %4 はグローバルパラメータではありません。
</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1 holds a value worked out from %2 that reaches the netlist only as a number; the simulator would keep it while %2 changes.
</source>
        <translation>%1 は %2 から求めた値を数値としてしかネットリストに書けないため、%2 が変わってもシミュレータではその値のままです。
</translation>
    </message>
</context>
<context>
    <name>ElemType</name>
    <message>
        <location filename="../../model/elem_types.cpp" line="+15"/>
        <source>Arbitary</source>
        <translation>任意</translation>
    </message>
    <message>
        <location filename="../../kinds/anchor_kind.cpp" line="+13"/>
        <source>Anchor</source>
        <translation>アンカー</translation>
    </message>
    <message>
        <location filename="../../kinds/beam_kind.cpp" line="+10"/>
        <source>Straight Beam</source>
        <translation>直線梁</translation>
    </message>
    <message>
        <location filename="../../kinds/rect_rplate_kind.cpp" line="+12"/>
        <source>Rectangular Rigid Plate</source>
        <translation>矩形剛体板</translation>
    </message>
    <message>
        <location filename="../../kinds/eplate_kind.cpp" line="+10"/>
        <source>Rectangular Elastic Plate</source>
        <translation>矩形弾性板</translation>
    </message>
    <message>
        <location filename="../../kinds/gap_kind.cpp" line="+27"/>
        <source>Electrostatic Gap</source>
        <translation>静電ギャップ</translation>
    </message>
    <message>
        <location filename="../../kinds/force_kind.cpp" line="+11"/>
        <source>Force Load</source>
        <translation>集中荷重</translation>
    </message>
    <message>
        <location filename="../../kinds/comb_kind.cpp" line="+12"/>
        <source>Comb</source>
        <translation>櫛歯</translation>
    </message>
    <message>
        <location filename="../../kinds/pressure_kind.cpp" line="+12"/>
        <source>Pressure Load</source>
        <translation>圧力荷重</translation>
    </message>
    <message>
        <location filename="../../kinds/lbeam_kind.cpp" line="+30"/>
        <source>Laminated Beam</source>
        <translation>積層梁</translation>
    </message>
    <message>
        <location filename="../../kinds/macromodel_kind.cpp" line="+31"/>
        <source>Macromodel</source>
        <translation>マクロモデル</translation>
    </message>
    <message>
        <location filename="../../kinds/circ_rplate_kind.cpp" line="+10"/>
        <source>Circular Rigid Plate</source>
        <translation>円形剛体板</translation>
    </message>
    <message>
        <location filename="../../kinds/rect_frame_kind.cpp" line="+10"/>
        <source>Rectangular Frame</source>
        <translation>矩形フレーム</translation>
    </message>
    <message>
        <location filename="../../kinds/circ_frame_kind.cpp" line="+10"/>
        <source>Circular Frame</source>
        <translation>円形フレーム</translation>
    </message>
    <message>
        <location filename="../../kinds/accel_kind.cpp" line="+12"/>
        <source>Acceleration</source>
        <translation>加速度</translation>
    </message>
    <message>
        <location filename="../../kinds/presistor_kind.cpp" line="+25"/>
        <source>Piezoresistor</source>
        <translation>ピエゾ抵抗</translation>
    </message>
    <message>
        <location filename="../../kinds/subcircuit_kind.cpp" line="+31"/>
        <source>Subcircuit</source>
        <translation>サブサーキット</translation>
    </message>
    <message>
        <location filename="../../kinds/gnd_kind.cpp" line="+12"/>
        <source>Ground</source>
        <translation>グランド</translation>
    </message>
    <message>
        <location filename="../../kinds/cap_kind.cpp" line="+11"/>
        <source>Capacitor</source>
        <translation>コンデンサ</translation>
    </message>
    <message>
        <location filename="../../kinds/res_kind.cpp" line="+11"/>
        <source>Resistor</source>
        <translation>抵抗</translation>
    </message>
    <message>
        <location filename="../../kinds/vsrc_kind.cpp" line="+11"/>
        <source>Voltage Source</source>
        <translation>電圧源</translation>
    </message>
    <message>
        <location filename="../../kinds/wire_kind.cpp" line="+11"/>
        <source>Wire</source>
        <translation>配線</translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="+2"/>
        <source>Element Group</source>
        <translation>要素グループ</translation>
    </message>
</context>
<context>
    <name>GRIDTYPE</name>
    <message>
        <location filename="../../model/enum_names.cpp" line="+23"/>
        <source>Points</source>
        <translation>点</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lines</source>
        <translation>線</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Points and Lines</source>
        <translation>点と線</translation>
    </message>
</context>
<context>
    <name>GVarManager</name>
    <message>
        <location filename="../../model/gvar_manager.cpp" line="+227"/>
        <source>The name of the variable is empty.</source>
        <translation>変数名が空です。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The value of the variable is empty.</source>
        <translation>変数の値が空です。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> has already registered.</source>
        <translation> はすでに登録されています。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The value is invalid.</source>
        <translation>値が不正です。</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>%1: please give a name that begins with a letter and holds only letters, digits and dots.</source>
        <translation>%1: 英字で始まり、英字・数字・ピリオドだけからなる名前を付けてください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: the simulator reads this name as a function; please give another name.</source>
        <translation>%1: シミュレータはこの名前を関数として読みます。別の名前を付けてください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: the simulator does not tell this name from %2; please give another name.</source>
        <translation>%1: シミュレータはこの名前を %2 と区別しません。別の名前を付けてください。</translation>
    </message>
</context>
<context>
    <name>GVarTableWidget</name>
    <message>
        <location filename="../docks.cpp" line="+300"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Add Global Parameter</source>
        <translation>グローバルパラメータの追加(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete Global Parameter</source>
        <translation>グローバルパラメータの削除(&amp;D)</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>%1 and %2 more</source>
        <translation>%1 ほか %2 個</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is used by these elements: %2.</source>
        <translation>%1 は次の要素で使われています: %2。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Their formulas will no longer evaluate.</source>
        <translation>これらの式は評価できなくなります。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Delete %1 all the same?</source>
        <translation>それでも %1 を削除しますか?</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+12"/>
        <location line="+6"/>
        <location line="+16"/>
        <location line="+6"/>
        <source>error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>%1 exists. You cannot change the variable name.</source>
        <translation>%1 はすでに存在します。この名前には変更できません。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Rename %1 to %2 all the same?</source>
        <translation>それでも %1 の名前を %2 に変更しますか?</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Please input the variable name firstly.</source>
        <translation>先に変数名を入力してください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
</context>
<context>
    <name>Gap</name>
    <message>
        <location filename="../../elements/gap.cpp" line="+265"/>
        <source>relative permittivity</source>
        <translation>比誘電率</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>adhesion energy</source>
        <translation>付着エネルギー</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>relative permittivity must be positive</source>
        <translation>比誘電率は正の値にしてください</translation>
    </message>
</context>
<context>
    <name>GraphWindow</name>
    <message>
        <location filename="../../analysis/graph_viewer/graph_window.cpp" line="+54"/>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fit</source>
        <translation>全体表示</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save As...</source>
        <translation>名前を付けて保存...</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Save Graph</source>
        <translation>グラフの保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PNG image (*.png);;PDF document (*.pdf)</source>
        <translation>PNG 画像 (*.png);;PDF 文書 (*.pdf)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Failed to save the graph (%1): %2</source>
        <translation>グラフを保存できませんでした (%1): %2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>the picture cannot be drawn</source>
        <translation>図を描けません</translation>
    </message>
    <message>
        <location filename="../../analysis/graph_viewer/graph_viewer_start.cpp" line="+22"/>
        <location filename="../../analysis/graph_viewer/graph_window.cpp" line="-27"/>
        <source>Velmora Graph</source>
        <translation>Velmora グラフ</translation>
    </message>
</context>
<context>
    <name>IntValidator</name>
    <message>
        <location filename="../../properties/validators.cpp" line="+23"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please input integer.</source>
        <translation>整数を入力してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Input the value which is %1.</source>
        <translation>%1値を入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> and %1.</source>
        <translation>(かつ %1値)</translation>
    </message>
</context>
<context>
    <name>LBeam</name>
    <message>
        <location filename="../../elements/lbeam.cpp" line="+22"/>
        <source>x coordinate of starting point</source>
        <translation>始点の x 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>y coordinate of starting point</source>
        <translation>始点の y 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>z coordinate of starting point</source>
        <translation>始点の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>x coordinate of terminal point</source>
        <translation>終点の x 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>y coordinate of terminal point</source>
        <translation>終点の y 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>z coordinate of terminal point</source>
        <translation>終点の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation around the long axis</source>
        <translation>長軸まわりの回転</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>torsion constant</source>
        <translation>ねじり定数</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>width</source>
        <translation>幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>angle of sidewall</source>
        <translation>側壁の角度</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>poling direction</source>
        <translation>分極方向</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>moment of inertia of area around Y axis</source>
        <translation>Y 軸まわりの断面二次モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>moment of inertia of area around Z axis</source>
        <translation>Z 軸まわりの断面二次モーメント</translation>
    </message>
    <message>
        <location line="+278"/>
        <source>Layer %1: %2</source>
        <translation>層 %1: %2</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>%1: %2: please enter a positive value.
</source>
        <translation>%1: %2: 正の値を入力してください。
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: %2: please enter the value between 0 and 360.
</source>
        <translation>%1: %2: 0 から 360 の値を入力してください。
</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1: %2: please enter the value between -90 and 90.
</source>
        <translation>%1: %2: -90 から 90 の値を入力してください。
</translation>
    </message>
</context>
<context>
    <name>LayerTableWidget</name>
    <message>
        <location filename="../layer_table.cpp" line="+30"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Add Layer</source>
        <translation>層の追加(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete Layer</source>
        <translation>層の削除(&amp;D)</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>%1 (not in the material database)</source>
        <translation>%1 (材料データベースにありません)</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>The material %1 is not in the material database.</source>
        <translation>材料 %1 は材料データベースにありません。</translation>
    </message>
    <message>
        <location line="+79"/>
        <location line="+16"/>
        <location line="+8"/>
        <location line="+7"/>
        <location line="+9"/>
        <source>error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="-40"/>
        <source>Failed to add material (%1).</source>
        <translation>材料を追加できませんでした (%1)。</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 exists. You cannot change the variable name.</source>
        <translation>%1 はすでに存在します。この名前には変更できません。</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+9"/>
        <source>Please input the layer name firstly</source>
        <translation>先に層の名前を入力してください</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <location filename="../../files/layout_file.cpp" line="+408"/>
        <location line="+13"/>
        <source>failed to open %1</source>
        <translation>%1 を開けませんでした</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>failed to write %1.</source>
        <translation>%1 を書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>failed to open %1.</source>
        <translation>%1 を開けませんでした。</translation>
    </message>
</context>
<context>
    <name>LayoutSaxHandler</name>
    <message>
        <location line="-372"/>
        <source>the line must be in the figures block</source>
        <translation>line は figures ブロックの中に置いてください</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the rect must be in the figures block</source>
        <translation>rect は figures ブロックの中に置いてください</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1: invalid value</source>
        <translation>%1: 値が不正です</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>no layer number</source>
        <translation>層番号がありません</translation>
    </message>
</context>
<context>
    <name>LibraryTreeWidget</name>
    <message>
        <location filename="../docks.cpp" line="-346"/>
        <source>MEMS Components</source>
        <translation>MEMS 部品</translation>
    </message>
    <message>
        <location filename="../../kinds/beam_kind.cpp" line="+30"/>
        <location filename="../../kinds/lbeam_kind.cpp" line="+32"/>
        <source>Beam</source>
        <translation>梁</translation>
    </message>
    <message>
        <location filename="../../kinds/circ_rplate_kind.cpp" line="+26"/>
        <location filename="../../kinds/rect_rplate_kind.cpp" line="+28"/>
        <source>Rigid Plate</source>
        <translation>剛体板</translation>
    </message>
    <message>
        <location filename="../../kinds/eplate_kind.cpp" line="+25"/>
        <source>Elastic Plate</source>
        <translation>弾性板</translation>
    </message>
    <message>
        <location filename="../../kinds/circ_frame_kind.cpp" line="+25"/>
        <location filename="../../kinds/rect_frame_kind.cpp" line="+24"/>
        <source>Rigid Frame</source>
        <translation>剛体フレーム</translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="+1"/>
        <source>Electric Components</source>
        <translation>電気部品</translation>
    </message>
</context>
<context>
    <name>Macromodel</name>
    <message>
        <location filename="../../elements/macromodel.cpp" line="+89"/>
        <source>%1: no macromodel file is chosen. Please load one on the Parameters page of its properties.
</source>
        <translation>%1: マクロモデルファイルが選ばれていません。プロパティのパラメータページで読み込んでください。
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: the macromodel file %2 did not load. Please load it again on the Parameters page of its properties.
</source>
        <translation>%1: マクロモデルファイル %2 を読み込めませんでした。プロパティのパラメータページで読み込み直してください。
</translation>
    </message>
</context>
<context>
    <name>Material</name>
    <message>
        <location filename="../../files/material.cpp" line="+24"/>
        <source>Solid</source>
        <translation>固体</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Liquid</source>
        <translation>液体</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gas</source>
        <translation>気体</translation>
    </message>
</context>
<context>
    <name>MaterialDataReader</name>
    <message>
        <location filename="../../files/material_data_file.cpp" line="+250"/>
        <source>Select material database file</source>
        <translation>材料データベースファイルを選択</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XML files</source>
        <translation>XML ファイル</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+11"/>
        <source>failed to open a material database file</source>
        <translation>材料データベースファイルを開けませんでした</translation>
    </message>
</context>
<context>
    <name>MaterialSaxHandler</name>
    <message>
        <location line="-136"/>
        <source>no Material tag</source>
        <translation>Material タグがありません</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1: invalid value</source>
        <translation>%1: 値が不正です</translation>
    </message>
</context>
<context>
    <name>ModelDamper</name>
    <message>
        <location filename="../../elements/damper.cpp" line="-93"/>
        <source>pressure: please enter non-negative value.</source>
        <translation>圧力: 0 以上の値を入力してください。</translation>
    </message>
</context>
<context>
    <name>ModelFrame</name>
    <message>
        <location filename="../model_frame.cpp" line="+79"/>
        <source>2D Structure</source>
        <translation>2次元構造</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Electronic Circuit</source>
        <translation>電子回路</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Load</source>
        <translation>荷重</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Display Mode</source>
        <translation>表示モードの切り替え</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>MODE</source>
        <translation>モード</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(X,Y,Z)</source>
        <translation>(X,Y,Z)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SCALE</source>
        <translation>スケール</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GRID</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <location line="+70"/>
        <source> [Structure Edit Mode]</source>
        <translation> [構造編集モード]</translation>
    </message>
    <message>
        <location line="+171"/>
        <source>Orlanthe (Velmora)</source>
        <translation>Orlanthe (Velmora)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Copyright (C) %1 the Velmora developers. All rights reserved.</source>
        <translation>Copyright (C) %1 the Velmora developers. All rights reserved.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Version Infomation</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="+74"/>
        <location line="+7"/>
        <location line="+30"/>
        <location line="+12"/>
        <location line="+39"/>
        <location line="+5"/>
        <location line="+20"/>
        <location line="+22"/>
        <location filename="../model_frame_edit.cpp" line="+70"/>
        <location line="+8"/>
        <location line="+10"/>
        <location line="+4"/>
        <location line="+6"/>
        <location line="+6"/>
        <location filename="../model_frame_files.cpp" line="+47"/>
        <location line="+126"/>
        <location line="+9"/>
        <location filename="../shell_services.cpp" line="+52"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="-116"/>
        <location filename="../model_frame_files.cpp" line="+179"/>
        <source>Invalid values of element parameters</source>
        <translation>要素パラメータの値が不正です</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Failed to output the nelist.</source>
        <translation>ネットリストを出力できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please check write permission for %1 or disk space.</source>
        <translation>%1 への書き込み権限かディスクの空き容量を確認してください。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Failed to execute analysis engine.</source>
        <translation>解析エンジンを実行できませんでした。</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>A error occurred during analysis.</source>
        <translation>解析中にエラーが発生しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you check the analysis log ?</source>
        <translation>解析ログを確認しますか?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Display the graph ?</source>
        <translation>グラフを表示しますか?</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Failed to start the text editor (%1).</source>
        <translation>テキストエディタを起動できませんでした (%1)。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The analysis log is shown in Korvath&apos;s own window.</source>
        <translation>解析ログは Korvath のウィンドウに表示します。</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Failed to display graph.</source>
        <translation>グラフを表示できませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The graph program (%1) cannot be started; the graph data are in %2.</source>
        <translation>グラフプログラム (%1) を起動できません。グラフデータは %2 にあります。</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+16"/>
        <location line="+17"/>
        <location line="+21"/>
        <source>Parameter Tuning</source>
        <translation>パラメータ調整</translation>
    </message>
    <message>
        <location line="-53"/>
        <source>No global parameter is defined.
Failed to execute.</source>
        <translation>グローバルパラメータが定義されていません。
実行できませんでした。</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Please tune a parameter that such values do not depend on.</source>
        <translation>これらの値が依存しないパラメータを調整してください。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 is swept by the analysis %2 (.ST).
</source>
        <translation>%1 は解析 %2 で掃引されています (.ST)。
</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please switch the sweep off or tune another parameter.</source>
        <translation>掃引を無効にするか、別のパラメータを調整してください。</translation>
    </message>
    <message>
        <location filename="../model_frame_edit.cpp" line="-34"/>
        <location line="+8"/>
        <location line="+14"/>
        <source>No selected elements.</source>
        <translation>要素が選択されていません。</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>You can select only one element to divide.</source>
        <translation>分割できるのは 1 つの要素だけです。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This element cannot be divided.</source>
        <translation>この要素は分割できません。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The element which is next to Gap elements cannot be divided.</source>
        <translation>ギャップ要素に隣接する要素は分割できません。</translation>
    </message>
    <message>
        <location line="+213"/>
        <source>Select a mechanical node</source>
        <translation>機械ノードを選択してください</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Click or box the faces to load; a middle click returns to the pressure&apos;s dialog.</source>
        <translation>荷重を掛ける面をクリックまたは矩形で選び、中ボタンのクリックで圧力のダイアログに戻ります。</translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="-313"/>
        <source>The document has been modified.
</source>
        <translation>ドキュメントが変更されています。
</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Do you want to save your changes?</source>
        <translation>変更を保存しますか?</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Velmora model file</source>
        <translation>Velmora モデルファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Layout file</source>
        <translation>レイアウトファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+241"/>
        <source>LASI single cell file</source>
        <translation>LASI シングルセルファイル</translation>
    </message>
    <message>
        <location line="-240"/>
        <source>Orlanthe SSL file</source>
        <translation>Orlanthe SSL ファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open a file</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Opening the model...</source>
        <translation>モデルを開いています...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Opening cancelled.</source>
        <translation>開く処理を中止しました。</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+287"/>
        <location line="+3"/>
        <source>Load Error</source>
        <translation>読み込みエラー</translation>
    </message>
    <message>
        <location line="-289"/>
        <source>What could be read is shown.
</source>
        <translation>読み込めた部分を表示しています。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed to load the file (%1)
</source>
        <translation>ファイルを読み込めませんでした (%1)
</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 could not be read completely.
</source>
        <translation>%1 はすべては読み込めませんでした。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want to replace it with the model as it is shown?</source>
        <translation>表示されているモデルで置き換えますか?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 already exists.
</source>
        <translation>%1 はすでに存在します。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want to replace it?</source>
        <translation>置き換えますか?</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+15"/>
        <source>File Save Error</source>
        <translation>ファイル保存エラー</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>Failed to save the file (%1)</source>
        <translation>ファイルを保存できませんでした (%1)</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+13"/>
        <location line="+130"/>
        <source>Save Error</source>
        <translation>保存エラー</translation>
    </message>
    <message>
        <location line="-142"/>
        <location line="+143"/>
        <source>Failed to save the mechanical subcircuit (%1)</source>
        <translation>機械サブサーキットを保存できませんでした (%1)</translation>
    </message>
    <message>
        <location line="-93"/>
        <location line="+44"/>
        <location line="+59"/>
        <source>save as </source>
        <translation>名前を付けて保存 </translation>
    </message>
    <message>
        <location line="-91"/>
        <source>Save Model File</source>
        <translation>モデルファイルの保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>model files</source>
        <translation>モデルファイル</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save Mechanical Subcircuit</source>
        <translation>機械サブサーキットの保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mechanical subcircuits</source>
        <translation>機械サブサーキット</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save Layout</source>
        <translation>レイアウトの保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>layout files</source>
        <translation>レイアウトファイル</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>layout file</source>
        <translation>レイアウトファイル</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>MEMS structural subcircuit</source>
        <translation>MEMS 構造サブサーキット</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Export a file</source>
        <translation>ファイルのエクスポート</translation>
    </message>
    <message>
        <location line="-103"/>
        <location line="+112"/>
        <location line="+101"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="-212"/>
        <source>Failed to convert to a layout</source>
        <translation>レイアウトに変換できませんでした</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No element of the model lies on a mask layer.</source>
        <translation>モデルにはマスク層上の要素がありません。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Failed to save the layout (%1)</source>
        <translation>レイアウトを保存できませんでした (%1)</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Failed to export the file (%1)</source>
        <translation>ファイルをエクスポートできませんでした (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please choose a file name ending in .xml, .tlc or .msckt.</source>
        <translation>.xml、.tlc または .msckt で終わるファイル名を選んでください。</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Failed to load the layout file (%1)
</source>
        <translation>レイアウトファイルを読み込めませんでした (%1)
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>no valid figure in the layout file (%1)
</source>
        <translation>レイアウトファイルに有効な図形がありません (%1)
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed to convert the layout to a model (%1)
</source>
        <translation>レイアウトをモデルに変換できませんでした (%1)
</translation>
    </message>
    <message>
        <location line="-286"/>
        <location filename="../view_canvas.cpp" line="+74"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location filename="../shell_services.cpp" line="+0"/>
        <source>%1 is not available in this build.</source>
        <translation>%1 はこのビルドでは使用できません。</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>The copy dialog</source>
        <translation>コピーダイアログ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The divide dialog</source>
        <translation>分割ダイアログ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The rotation dialog</source>
        <translation>回転ダイアログ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The edit options dialog</source>
        <translation>編集オプションダイアログ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The grid dialog</source>
        <translation>グリッドダイアログ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The scale dialog</source>
        <translation>スケールダイアログ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The cross-section dialog</source>
        <translation>断面ダイアログ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The model information dialog</source>
        <translation>モデル情報ダイアログ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The terminal chooser</source>
        <translation>端子の選択ダイアログ</translation>
    </message>
</context>
<context>
    <name>ModelFrameClass</name>
    <message>
        <location filename="../model_frame_ui.cpp" line="+255"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;New</source>
        <translation>新規作成(&amp;N)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start a new model</source>
        <translation>新しいモデルを作成します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Open</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Open a model file</source>
        <translation>モデルファイルを開きます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save the model</source>
        <translation>モデルを保存します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save &amp;As</source>
        <translation>名前を付けて保存(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the model in a file of another name</source>
        <translation>モデルを別の名前のファイルに保存します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export</source>
        <translation>エクスポート(&amp;E)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write the model in another file format</source>
        <translation>モデルを別のファイル形式で書き出します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Close the program</source>
        <translation>プログラムを終了します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Take back the last change of the model</source>
        <translation>モデルへの最後の変更を取り消します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Make the change taken back last again</source>
        <translation>最後に取り消した変更をやり直します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy the selected elements as an array</source>
        <translation>選択した要素を配列状にコピーします</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D&amp;ivide</source>
        <translation>分割(&amp;I)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Divide the selected beam or plate into equal pieces</source>
        <translation>選択した梁または板を等分に分割します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete the selected elements</source>
        <translation>選択した要素を削除します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Rotate 90 degrees closewise</source>
        <translation>時計回りに 90 度回転(&amp;R)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turn the selection a quarter turn clockwise in the working plane</source>
        <translation>選択したものを作業面内で時計回りに 90 度回します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rotate 90 degrees &amp;counter-closewise</source>
        <translation>反時計回りに 90 度回転(&amp;C)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turn the selection a quarter turn counter-clockwise in the working plane</source>
        <translation>選択したものを作業面内で反時計回りに 90 度回します</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+15"/>
        <location line="+3"/>
        <source>&amp;Detail</source>
        <translation>詳細(&amp;D)</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Turn the selection by an angle you enter</source>
        <translation>選択したものを入力した角度だけ回します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Wire</source>
        <translation>配線(&amp;W)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Draw wires between electrical terminals</source>
        <translation>電気端子の間に配線を引きます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wire Co&amp;nnection</source>
        <translation>配線の接続(&amp;N)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Join the electrical terminals that touch with wires</source>
        <translation>接している電気端子を配線でつなぎます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Mechanical Element Connection</source>
        <translation>機械要素の接続(&amp;M)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Join the mechanical elements that touch</source>
        <translation>接している機械要素をつなぎます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select every element</source>
        <translation>すべての要素を選択します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D&amp;eselect All</source>
        <translation>すべて選択解除(&amp;E)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deselect every element</source>
        <translation>すべての要素の選択を解除します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Settings of the editing and the network checks</source>
        <translation>編集と回路網の検査の設定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;ON/OFF</source>
        <translation>オン/オフ(&amp;O)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show or hide the grid</source>
        <translation>グリッドを表示または非表示にします</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Grid type and spacing</source>
        <translation>グリッドの種類と間隔</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Rotate</source>
        <translation>回転(&amp;R)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turn the view to the next working plane</source>
        <translation>表示を次の作業面に切り替えます</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Direction and position of the cross section</source>
        <translation>断面の方向と位置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>S&amp;cale</source>
        <translation>スケール(&amp;C)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Magnification of the view and length scale of the netlist</source>
        <translation>表示の倍率とネットリストの長さの尺度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crystal &amp;Orientation</source>
        <translation>結晶方位(&amp;O)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crystal orientation of each coordinate axis</source>
        <translation>各座標軸の結晶方位</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Repaint</source>
        <translation>再描画(&amp;R)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Draw the model again</source>
        <translation>モデルを描き直します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Mechanical &amp;Nodes</source>
        <translation>機械ノードの表示(&amp;N)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show the mechanical nodes</source>
        <translation>機械ノードを表示します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display &amp;Wires</source>
        <translation>配線の表示(&amp;W)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show the wires</source>
        <translation>配線を表示します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Node &amp;Ids</source>
        <translation>ノード ID の表示(&amp;I)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show the names of the nodes</source>
        <translation>ノードの名前を表示します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display Connection S&amp;tate</source>
        <translation>接続状態の表示(&amp;T)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mark each terminal by whether it is connected</source>
        <translation>各端子に接続されているかどうかの印を付けます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display &amp;Projection chart</source>
        <translation>投影図の表示(&amp;P)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show the outlines of the CAD data</source>
        <translation>CAD データの輪郭を表示します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Model Infomation</source>
        <translation>モデル情報(&amp;M)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Counts and extent of the model</source>
        <translation>モデルの要素数と広がり</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Analysis &amp;Condition</source>
        <translation>解析条件(&amp;C)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Set up and run an analysis of the model</source>
        <translation>モデルの解析を設定して実行します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Probe</source>
        <translation>プローブ(&amp;P)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mark the nodes whose results the analysis keeps</source>
        <translation>解析で結果を残すノードに印を付けます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Draw &amp;Graph</source>
        <translation>グラフの描画(&amp;G)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Draw a graph of the results of the last analysis</source>
        <translation>最後の解析の結果をグラフに描きます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show Analysis &amp;Log</source>
        <translation>解析ログの表示(&amp;L)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show the output of the last analysis</source>
        <translation>最後の解析の出力を表示します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Material Database</source>
        <translation>材料データベース(&amp;M)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edit the materials and gases</source>
        <translation>材料と気体を編集します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Parameter Tuning</source>
        <translation>パラメータ調整(&amp;P)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tune global parameters against target data</source>
        <translation>グローバルパラメータを目標データに合わせて調整します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Version</source>
        <translation>バージョン(&amp;V)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Version of the program</source>
        <translation>プログラムのバージョン</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select, move and resize elements</source>
        <translation>要素を選択、移動、サイズ変更します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move the view with the mouse</source>
        <translation>マウスで表示を移動します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zoom the view with the mouse</source>
        <translation>マウスで表示を拡大縮小します</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show the grid as points, as lines, as both, or not at all</source>
        <translation>グリッドを点、線、その両方で表示するか、表示しません</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Rotate</source>
        <translation>回転</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cross section setting</source>
        <translation>断面の設定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crystal orientation Of each coordinate axis </source>
        <translation>各座標軸の結晶方位 </translation>
    </message>
    <message>
        <location line="-17"/>
        <location line="+18"/>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <location line="-17"/>
        <location line="+18"/>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switch Grid Display</source>
        <translation>グリッド表示の切り替え</translation>
    </message>
    <message>
        <location line="-18"/>
        <location line="+19"/>
        <source>Switch Grid View</source>
        <translation>グリッド表示の切り替え</translation>
    </message>
    <message>
        <location line="-94"/>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rotate in &amp;plane</source>
        <translation>面内回転(&amp;P)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Grid</source>
        <translation>グリッド(&amp;G)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cross-&amp;section</source>
        <translation>断面(&amp;S)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Analysis</source>
        <translation>解析(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Tool</source>
        <translation>ツール(&amp;T)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Analyze</source>
        <translation>解析</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>toolBar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Component Library</source>
        <translation>部品ライブラリ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Global Parameters</source>
        <translation>グローバルパラメータ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Layers</source>
        <translation>層</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Load</source>
        <translation>荷重</translation>
    </message>
</context>
<context>
    <name>ModelGap</name>
    <message>
        <location filename="../../elements/gap.cpp" line="-177"/>
        <source>Between Beams / small deflection</source>
        <translation>梁間 / 微小たわみ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Between Beams / large deflection</source>
        <translation>梁間 / 大たわみ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Between Rigid Plates</source>
        <translation>剛体板間</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Between Beams / User-defined</source>
        <translation>梁間 / ユーザー定義</translation>
    </message>
</context>
<context>
    <name>ModelLBeam</name>
    <message>
        <location filename="../../elements/lbeam.cpp" line="-301"/>
        <source>Equivalent Width Method</source>
        <translation>等価幅法</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Classical Laminate Theory</source>
        <translation>古典積層理論</translation>
    </message>
</context>
<context>
    <name>ModelTreeWidget</name>
    <message>
        <location filename="../../kinds/force_kind.cpp" line="+31"/>
        <source>Point Load</source>
        <translation>集中荷重</translation>
    </message>
    <message>
        <location filename="../../kinds/pressure_kind.cpp" line="+32"/>
        <source>Pressure Load</source>
        <translation>圧力荷重</translation>
    </message>
    <message>
        <location filename="../../kinds/accel_kind.cpp" line="+26"/>
        <source>Acceleration</source>
        <translation>加速度</translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="+112"/>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>MouseAct</name>
    <message>
        <location filename="../canvas_view.cpp" line="+22"/>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rotate</source>
        <translation>回転</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Center</source>
        <translation>中心</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Part</source>
        <translation>部分</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Probe</source>
        <translation>プローブ</translation>
    </message>
    <message>
        <location filename="../../view/mouse_act.cpp" line="+79"/>
        <source>Element</source>
        <translation>要素</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Piezoresistor</source>
        <translation>ピエゾ抵抗</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Auto Scale</source>
        <translation>自動スケール</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Repaint</source>
        <translation>再描画</translation>
    </message>
    <message>
        <location filename="../../view/mouse_mode_label.cpp" line="+6"/>
        <source>SELECT</source>
        <translation>選択</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SLIDE</source>
        <translation>移動</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ZOOM</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ROTATE</source>
        <translation>回転</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CENTER</source>
        <translation>中心</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PART</source>
        <translation>部分</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PROBE</source>
        <translation>プローブ</translation>
    </message>
</context>
<context>
    <name>MouseActModel</name>
    <message>
        <location filename="../../view/mouse_act_model.cpp" line="+41"/>
        <source>%1 joined no existing node.</source>
        <translation>%1 は既存の節点に接続されていません。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 joined nodes %2.</source>
        <translation>%1 は節点 %2 に接続されました。</translation>
    </message>
</context>
<context>
    <name>MouseActModelForce</name>
    <message>
        <location line="+86"/>
        <source>Node %1: drag in the direction of the force.</source>
        <translation>節点 %1: 力の方向へドラッグしてください。</translation>
    </message>
</context>
<context>
    <name>MouseActModelGap</name>
    <message>
        <location filename="../../view/mouse_act_gap_wire.cpp" line="+175"/>
        <source>Please select the next electrode.</source>
        <translation>次の電極を選択してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please select %1 as the second electrode.</source>
        <translation>2 番目の電極として %1 を選択してください。</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>The selected pair of beams is not parallel or has no overlapping region.
</source>
        <translation>選択した 2 本の梁は平行でないか、重なる領域がありません。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Again, please select two beams.</source>
        <translation>もう一度、2 本の梁を選択してください。</translation>
    </message>
    <message>
        <location line="-140"/>
        <location line="+9"/>
        <location line="+140"/>
        <source>Please select the first electrode.</source>
        <translation>1 番目の電極を選択してください。</translation>
    </message>
    <message>
        <location line="-122"/>
        <source>Element</source>
        <translation>要素</translation>
    </message>
    <message>
        <location line="+116"/>
        <source>The selected pair of plates is not parallel, has no overlapping region or no space between them.
</source>
        <translation>選択された板の組は平行でないか、重なる領域がないか、間に空間がありません。
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Again, please select two plates.</source>
        <translation>もう一度、板を2つ選択してください。</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Few elements are selected.</source>
        <translation>選択された要素が足りません。</translation>
    </message>
    <message>
        <location line="+178"/>
        <source>Already wired.</source>
        <translation>すでに配線されています。</translation>
    </message>
</context>
<context>
    <name>MouseActModelPressure</name>
    <message>
        <location filename="../../view/mouse_act_model.cpp" line="+126"/>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Deselect All</source>
        <translation>すべて選択解除</translation>
    </message>
</context>
<context>
    <name>MouseActModelWire</name>
    <message>
        <location filename="../../view/mouse_act_gap_wire.cpp" line="-37"/>
        <source>Terminal</source>
        <translation>端子</translation>
    </message>
</context>
<context>
    <name>MouseActProbe</name>
    <message>
        <location filename="../../view/mouse_act_probe.cpp" line="+156"/>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Deselect All</source>
        <translation>すべて選択解除</translation>
    </message>
</context>
<context>
    <name>MouseActSelect</name>
    <message>
        <location filename="../../view/mouse_act_select.cpp" line="+525"/>
        <source>Gap area is invalid. </source>
        <translation>ギャップの領域が不正です。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Do you remove the gap element?</source>
        <translation>ギャップ要素を削除しますか?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(If you select &quot;No&quot;, the gap element is put back in place)</source>
        <translation>(「いいえ」を選ぶとギャップ要素は元の位置に戻ります)</translation>
    </message>
</context>
<context>
    <name>NetlistAnalyses</name>
    <message>
        <location filename="../../analysis/netlist_analyses.cpp" line="+128"/>
        <source>%1 is used by no element of the netlist</source>
        <translation>%1 はネットリストのどの要素にも使われていません</translation>
    </message>
</context>
<context>
    <name>PMCdataHandler</name>
    <message>
        <location filename="../../files/pmc_element_readers.cpp" line="+374"/>
        <source>no &quot;pnlayer&quot; field.</source>
        <translation>&quot;pnlayer&quot; フィールドがありません。</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+13"/>
        <source>incosistent number of layers.</source>
        <translation>層の数が一致しません。</translation>
    </message>
    <message>
        <location line="+58"/>
        <location line="+201"/>
        <location line="+124"/>
        <source>failed to parse cnode</source>
        <translation>cnode を解析できませんでした</translation>
    </message>
    <message>
        <location line="-308"/>
        <source>PResistor%1: no beam %2 to lie on.</source>
        <translation>PResistor%1: 配置先の梁 %2 がありません。</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>number of cnode (%1) must be equal to that of posinode (%2)</source>
        <translation>cnode の数 (%1) は posinode の数 (%2) と同じにしてください</translation>
    </message>
    <message>
        <location line="+266"/>
        <source>number of elemtype is incompatible with numsurf</source>
        <translation>elemtype の数が numsurf と合いません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>number of elemid is incompatible with numsurf</source>
        <translation>elemid の数が numsurf と合いません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>number of surftype is incompatible with numsurf</source>
        <translation>surftype の数が numsurf と合いません</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>failed to parse cnode.</source>
        <translation>cnode を解析できませんでした。</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Wire%1: failed to set id to node %2</source>
        <translation>Wire%1: ノード %2 に ID を設定できませんでした</translation>
    </message>
    <message>
        <location filename="../../files/pmc_reader.cpp" line="+26"/>
        <source>L.%1: the material %2 is not in the material database; %3 keeps the name and has no material until one is chosen.
</source>
        <translation>%1 行目: 材料 %2 は材料データベースにありません。%3 はこの名前を保ち、材料が選ばれるまで材料なしになります。
</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>invalid id (%1).</source>
        <translation>不正な ID です (%1)。</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>the element groups nest deeper than %1 levels.
</source>
        <translation>要素グループの入れ子が %1 段を超えています。
</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>invalid id (%1)</source>
        <translation>不正な ID です (%1)</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>the mask layer %1</source>
        <translation>マスク層 %1</translation>
    </message>
</context>
<context>
    <name>PMCdataReader</name>
    <message>
        <location line="+144"/>
        <source>failed to open %1</source>
        <translation>%1 を開けませんでした</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>L.%1: the record is cut off (%2).
</source>
        <translation>%1 行目: レコードが途中で切れています (%2)。
</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>L.%1: </source>
        <translation>%1 行目: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>L.%1: invalid record &lt;%2&gt;.
</source>
        <translation>%1 行目: 不正なレコードです &lt;%2&gt;。
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>L.%1: the file ends before its END line; the rest of the model is missing.
</source>
        <translation>%1 行目: ファイルが END 行の前で終わっています。モデルの残りがありません。
</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>L.%1: the line is longer than %2 characters (%3).
</source>
        <translation>L.%1: 行が %2 文字を超えています (%3)。
</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>failed to read the header</source>
        <translation>ヘッダを読み込めませんでした</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+16"/>
        <source>invalid PMC data</source>
        <translation>不正な PMC データです</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>invalid version</source>
        <translation>不正なバージョンです</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>L.%1: invalid column (%2).
</source>
        <translation>%1 行目: 不正な列です (%2)。
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>L.%1: attribute %2 has no value.
</source>
        <translation>%1 行目: 属性 %2 に値がありません。
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>L.%1: attribute %2 is invalid.
</source>
        <translation>%1 行目: 属性 %2 が不正です。
</translation>
    </message>
</context>
<context>
    <name>PMCdataWriter</name>
    <message>
        <location filename="../../files/pmc_writer.cpp" line="+80"/>
        <source>a line of %1 characters is longer than %2</source>
        <translation>%1 文字の行が %2 文字を超えています</translation>
    </message>
    <message>
        <location line="+186"/>
        <source>the record &lt;%1&gt; is longer than %2 characters</source>
        <translation>レコード &lt;%1&gt; が %2 文字を超えています</translation>
    </message>
</context>
<context>
    <name>PResistor</name>
    <message>
        <location filename="../../elements/presistor.cpp" line="+13"/>
        <source>thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>width</source>
        <translation>幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>X coordinate of plus terminal</source>
        <translation>正端子の X 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Y coordinate of plus terminal</source>
        <translation>正端子の Y 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>resistance value</source>
        <translation>抵抗値</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>voltage</source>
        <translation>電圧</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>longitudinal piezoresistive coefficent</source>
        <translation>縦ピエゾ抵抗係数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>transverse piezoresistive coefficent</source>
        <translation>横ピエゾ抵抗係数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resistivity</source>
        <translation>抵抗率</translation>
    </message>
</context>
<context>
    <name>ParamTuner</name>
    <message>
        <location filename="../../analysis/param_tuner.cpp" line="+136"/>
        <source>Failed to write a opt file</source>
        <translation>opt ファイルを書き込めませんでした</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Failed to write a mtd file.</source>
        <translation>mtd ファイルを書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Failed to write a path file.</source>
        <translation>path ファイルを書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Failed to write a DFO option file.</source>
        <translation>DFO オプションファイルを書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Failed to open the net file (%1).</source>
        <translation>ネットファイルを開けませんでした (%1)。</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+9"/>
        <source>Failed to open the temporary file (%1).</source>
        <translation>一時ファイルを開けませんでした (%1)。</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>The net file contains only schematic data</source>
        <translation>ネットファイルには回路図データしかありません</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The tuning would run the same netlist at every value.</source>
        <translation>調整しても、どの値でも同じネットリストを実行することになります。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Failed to open the result file (%1).</source>
        <translation>結果ファイルを開けませんでした (%1)。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: L.%2: invalid number of columns.</source>
        <translation>%1: %2 行目: 列数が不正です。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: L.%2: invalid value</source>
        <translation>%1: %2 行目: 値が不正です</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Set a valid net file.</source>
        <translation>有効なネットファイルを設定してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Set a valid target file</source>
        <translation>有効な目標ファイルを設定してください</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Set more than a target parameter.</source>
        <translation>調整するパラメータを 1 つ以上設定してください。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Failed to make the working directory: %1.</source>
        <translation>作業ディレクトリを作成できませんでした: %1。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The working directory %1 holds files that Korvath did not write.
Please choose a new or empty folder; nothing in it was changed.</source>
        <translation>作業ディレクトリ %1 には Korvath が書いたものではないファイルがあります。
新しいフォルダか空のフォルダを選んでください。中のものは何も変更していません。</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Error Occurred. 
Please show the log file: %1</source>
        <translation>エラーが発生しました。
ログファイルを確認してください: %1</translation>
    </message>
</context>
<context>
    <name>Plate</name>
    <message>
        <location filename="../../elements/comb.cpp" line="-16"/>
        <source>%1: %2: please enter a non-negative value.
</source>
        <translation>%1: %2: 0 以上の値を入力してください。
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: %2: please enter a value which is over zero.
</source>
        <translation>%1: %2: 0 より大きい値を入力してください。
</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../elements/eplate.cpp" line="+208"/>
        <source>%1: %2: please enter a positive value.
</source>
        <translation>%1: %2: 正の値を入力してください。
</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <location filename="../progress_dialog.cpp" line="+8"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../shell_services.cpp" line="+77"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <location filename="../../properties/browser/qt_tree_property_browser.cpp" line="+17"/>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Value</source>
        <translation>値</translation>
    </message>
</context>
<context>
    <name>RAW_DATA_TYPE</name>
    <message>
        <location filename="../../model/enum_names.cpp" line="+9"/>
        <source>Displacement X</source>
        <translation>変位 X</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Displacement Y</source>
        <translation>変位 Y</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Displacement Z</source>
        <translation>変位 Z</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Angular displacement X</source>
        <translation>角変位 X</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Angular displacement Y</source>
        <translation>角変位 Y</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Angular displacement Z</source>
        <translation>角変位 Z</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Velocity X</source>
        <translation>速度 X</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Velocity Y</source>
        <translation>速度 Y</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Velocity Z</source>
        <translation>速度 Z</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Angular velocity X</source>
        <translation>角速度 X</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Angular velocity Y</source>
        <translation>角速度 Y</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Angular velocity Z</source>
        <translation>角速度 Z</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Voltage</source>
        <translation>電圧</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current</source>
        <translation>電流</translation>
    </message>
</context>
<context>
    <name>RPlate</name>
    <message>
        <location filename="../../elements/rplate.cpp" line="+22"/>
        <source>mass</source>
        <translation>質量</translation>
    </message>
</context>
<context>
    <name>RPlateGap</name>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="+15"/>
        <source>initial gap between electrodes</source>
        <translation>電極間の初期ギャップ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>initial shift in x direction</source>
        <translation>x 方向の初期のずれ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>initial shift in y direction</source>
        <translation>y 方向の初期のずれ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>thickness of layer on 1st electrode</source>
        <translation>第 1 電極上の層の厚さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>thickness of layer on 2nd electrode</source>
        <translation>第 2 電極上の層の厚さ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>overlap in x direction</source>
        <translation>x 方向の重なり</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>overlap in y direction</source>
        <translation>y 方向の重なり</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>capacitance</source>
        <translation>容量</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>voltage</source>
        <translation>電圧</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 1st electrode in x direction</source>
        <translation>第 1 電極に働く x 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 1st electrode in y direction</source>
        <translation>第 1 電極に働く y 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 1st electrode in z direction</source>
        <translation>第 1 電極に働く z 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 1st electrode along x axis</source>
        <translation>第 1 電極に働く x 軸まわりの静電モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 1st electrode along y axis</source>
        <translation>第 1 電極に働く y 軸まわりの静電モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 1st electrode along z axis</source>
        <translation>第 1 電極に働く z 軸まわりの静電モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 2nd electrode in x direction</source>
        <translation>第 2 電極に働く x 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 2nd electrode in y direction</source>
        <translation>第 2 電極に働く y 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic force acting on 2nd electrode in z direction</source>
        <translation>第 2 電極に働く z 方向の静電気力</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 2nd electrode along x axis</source>
        <translation>第 2 電極に働く x 軸まわりの静電モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 2nd electrode along y axis</source>
        <translation>第 2 電極に働く y 軸まわりの静電モーメント</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>electrostatic moment acting on 2nd electrode along z axis</source>
        <translation>第 2 電極に働く z 軸まわりの静電モーメント</translation>
    </message>
</context>
<context>
    <name>RawFile</name>
    <message>
        <location filename="../../analysis/raw_file.cpp" line="+36"/>
        <source>no point index where a point begins</source>
        <translation>点の始まりに点番号がありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>another point index than the point&apos;s</source>
        <translation>点番号がその点のものと違います</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no value after the point index</source>
        <translation>点番号の後に値がありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a value that is no number</source>
        <translation>数値でない値があります</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>more than one value on the line</source>
        <translation>1 行に 2 つ以上の値があります</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a line too long for a value</source>
        <translation>値の行として長すぎます</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a value line after the last point</source>
        <translation>最後の点の後に値の行があります</translation>
    </message>
    <message>
        <location line="+296"/>
        <source>the raw file cannot be read (%1): %2</source>
        <translation>raw ファイルを読めません (%1): %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the graph data cannot be written (%1): %2</source>
        <translation>グラフデータを書き込めません (%1): %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the raw file ends inside its values (%1)</source>
        <translation>raw ファイルが値の途中で終わっています (%1)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the raw file %1 is unreadable from line %2 on: %3</source>
        <translation>raw ファイル %1 は %2 行目から読めません: %3</translation>
    </message>
</context>
<context>
    <name>RectFrame</name>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="+12"/>
        <source>x coordinate of center point</source>
        <translation>中心点の x 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>y coordinate of center point</source>
        <translation>中心点の y 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>z coordinate of center point</source>
        <translation>中心点の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>outer length</source>
        <translation>外側の長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>outer width</source>
        <translation>外側の幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>inner length</source>
        <translation>内側の長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>inner width</source>
        <translation>内側の幅</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along x axis</source>
        <translation>x 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along y axis</source>
        <translation>y 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along z axis</source>
        <translation>z 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>mass</source>
        <translation>質量</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>%1: %2: please enter a positive value.
</source>
        <translation>%1: %2: 正の値を入力してください。
</translation>
    </message>
</context>
<context>
    <name>RectRPlate</name>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="+13"/>
        <source>x coordinate of center point</source>
        <translation>中心点の x 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>y coordinate of center point</source>
        <translation>中心点の y 座標</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>z coordinate of center point</source>
        <translation>中心点の z 座標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>width</source>
        <translation>幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along x axis</source>
        <translation>x 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along y axis</source>
        <translation>y 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rotation angle along z axis</source>
        <translation>z 軸まわりの回転角</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>number of etching holes in x direction</source>
        <translation>x 方向のエッチング穴の数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>number of etching holes in y direction</source>
        <translation>y 方向のエッチング穴の数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>size of etching holes in x direction</source>
        <translation>x 方向のエッチング穴のサイズ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>size of etching holes in y direction</source>
        <translation>y 方向のエッチング穴のサイズ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>offset of etching holes in x direction</source>
        <translation>x 方向のエッチング穴のオフセット</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>offset of etching holes in y direction</source>
        <translation>y 方向のエッチング穴のオフセット</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>mass</source>
        <translation>質量</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>%1: %2: please enter a positive value.
</source>
        <translation>%1: %2: 正の値を入力してください。
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2: please enter a non-negative value.
</source>
        <translation>%1: %2: 0 以上の値を入力してください。
</translation>
    </message>
</context>
<context>
    <name>Res</name>
    <message>
        <location filename="../../elements/circuit_elements.cpp" line="+3"/>
        <source>resistance</source>
        <translation>抵抗値</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>current</source>
        <translation>電流</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>power</source>
        <translation>電力</translation>
    </message>
</context>
<context>
    <name>SW_TYPE</name>
    <message>
        <location filename="../../model/enum_names.cpp" line="-38"/>
        <source>Decade</source>
        <translation>デケード</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Octave</source>
        <translation>オクターブ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Linear</source>
        <translation>線形</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List</source>
        <translation>リスト</translation>
    </message>
</context>
<context>
    <name>Solid</name>
    <message>
        <location filename="../../files/material.cpp" line="+26"/>
        <source>isotropic</source>
        <translation>等方性</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cubic anisotropic</source>
        <translation>立方晶異方性</translation>
    </message>
</context>
<context>
    <name>Source</name>
    <message>
        <location filename="../../elements/source.cpp" line="+13"/>
        <source>DC value</source>
        <translation>DC 値</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+5"/>
        <location line="+19"/>
        <source>offset</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+5"/>
        <location line="+19"/>
        <source>amplitude</source>
        <translation>振幅</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>phase</source>
        <translation>位相</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>frequency</source>
        <translation>周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+6"/>
        <source>delay time</source>
        <translation>遅延時間</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>damping factor</source>
        <translation>減衰係数</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+19"/>
        <source>initial value</source>
        <translation>初期値</translation>
    </message>
    <message>
        <location line="-18"/>
        <location line="+19"/>
        <source>pulsed value</source>
        <translation>パルス値</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>rise time</source>
        <translation>立ち上がり時間</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>fall time</source>
        <translation>立ち下がり時間</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pulse width</source>
        <translation>パルス幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>period</source>
        <translation>周期</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>time1 value1 time2 value2...</source>
        <translation>時刻1 値1 時刻2 値2...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>carrier frequency</source>
        <translation>搬送波周波数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>modulation index</source>
        <translation>変調指数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>signal frequency</source>
        <translation>信号周波数</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>rise delay time</source>
        <translation>立ち上がり遅延時間</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>rise time constant</source>
        <translation>立ち上がり時定数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>fall delay time</source>
        <translation>立ち下がり遅延時間</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>fall time constant</source>
        <translation>立ち下がり時定数</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>expression</source>
        <translation>式</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>DC</source>
        <translation>DC</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AC</source>
        <translation>AC</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sinusoidal</source>
        <translation>正弦波</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pulse</source>
        <translation>パルス</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Piece-Wise Linear</source>
        <translation>区分線形</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Single-Frequency FM</source>
        <translation>単一周波数 FM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exponential</source>
        <translation>指数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Equation</source>
        <translation>数式</translation>
    </message>
</context>
<context>
    <name>TabAnaOptions</name>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="+41"/>
        <source>Relative tolerance (RELTOL)</source>
        <translation>相対許容誤差 (RELTOL)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Absolute torelance</source>
        <translation>絶対許容誤差</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Voltage (VNTOL)</source>
        <translation>電圧 (VNTOL)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current (ABSTOL)</source>
        <translation>電流 (ABSTOL)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Translational displacement</source>
        <translation>並進変位</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Angular displacement</source>
        <translation>角変位</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Translational velocity</source>
        <translation>並進速度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Angular velocity</source>
        <translation>角速度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maximum number of iterations in each step</source>
        <translation>各ステップの最大反復回数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Initial step (ITL1)</source>
        <translation>初期ステップ (ITL1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DC analysis (ITL2)</source>
        <translation>DC 解析 (ITL2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Transient analysis (ITL4)</source>
        <translation>過渡解析 (ITL4)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Numerical integration method</source>
        <translation>数値積分法</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Gear</source>
        <translation>ギア法</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Trapezoidal</source>
        <translation>台形則</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Input a value.</source>
        <translation>値を入力してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Invalid value</source>
        <translation>不正な値</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
</context>
<context>
    <name>TabAnaOptionsClass</name>
    <message>
        <location filename="../../analysis/ui/forms/TabAnaOptions.ui" line="+4"/>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reset to Default Values</source>
        <translation>既定値に戻す</translation>
    </message>
</context>
<context>
    <name>TabAnalysis</name>
    <message>
        <location filename="../../analysis/ui/tab_analysis.cpp" line="+98"/>
        <location line="+198"/>
        <source>Please enter a natual number.</source>
        <translation>自然数を入力してください。</translation>
    </message>
    <message>
        <location line="-194"/>
        <location line="+195"/>
        <location line="+1"/>
        <location line="+17"/>
        <location line="+1"/>
        <source>Please enter a real number.</source>
        <translation>実数を入力してください。</translation>
    </message>
    <message>
        <location line="-191"/>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>End frequency must be more than or equal to start Frequency.</source>
        <translation>終了周波数は開始周波数以上にしてください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please select a source name.</source>
        <translation>電源名を選択してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 does not exists. Please select a source name again.</source>
        <translation>%1 が存在しません。電源名をもう一度選択してください。</translation>
    </message>
    <message>
        <location line="-207"/>
        <location line="+214"/>
        <source>Please enter a real number except zero.</source>
        <translation>0 以外の実数を入力してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>End value is invalid.</source>
        <translation>終了値が不正です。</translation>
    </message>
    <message>
        <location line="-214"/>
        <location line="+219"/>
        <source>Please enter a real number which is more than zero.</source>
        <translation>0 より大きい実数を入力してください。</translation>
    </message>
    <message>
        <location line="-215"/>
        <location line="+217"/>
        <source>Please enter a real number which is more than or equal to zero</source>
        <translation>0 以上の実数を入力してください</translation>
    </message>
    <message>
        <location line="-220"/>
        <location line="+223"/>
        <source>Stop time must be over zero.</source>
        <translation>終了時刻は 0 より大きくしてください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time to start saving data must be less than stop time.</source>
        <translation>データ保存の開始時刻は終了時刻より前にしてください。</translation>
    </message>
    <message>
        <location line="-218"/>
        <location line="+224"/>
        <source>Please enter a real number which is more than zero</source>
        <translation>0 より大きい実数を入力してください</translation>
    </message>
</context>
<context>
    <name>TabAnalysisClass</name>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="+4"/>
        <source>Source name</source>
        <translation>電源名</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start value</source>
        <translation>開始値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>End value</source>
        <translation>終了値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Increment</source>
        <translation>増分</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sweep type</source>
        <translation>スイープの種類</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Number of points</source>
        <translation>点数</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start frequency</source>
        <translation>開始周波数</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>End frequency</source>
        <translation>終了周波数</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Stop time</source>
        <translation>終了時刻</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Time to start saving data</source>
        <translation>データ保存の開始時刻</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Maximum timestep (arbtirary)</source>
        <translation>最大時間刻み (任意)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Timestep for outputting data</source>
        <translation>データ出力の時間刻み</translation>
    </message>
</context>
<context>
    <name>TabBeamProperty</name>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="+14"/>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Left sidewall angle</source>
        <translation>左側壁の角度</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right sidewall angle</source>
        <translation>右側壁の角度</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Torsional constant</source>
        <translation>ねじり定数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rotation about long axis</source>
        <translation>長軸まわりの回転</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Starting Point</source>
        <translation>始点</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Terminal Point</source>
        <translation>終点</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Taper</source>
        <translation>テーパ</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Linear</source>
        <translation>線形</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nonlinear</source>
        <translation>非線形</translation>
    </message>
</context>
<context>
    <name>TabCapProperty</name>
    <message>
        <location filename="../../properties/tab_simple_pages.cpp" line="+112"/>
        <source>Capacitance [F]</source>
        <translation>容量 [F]</translation>
    </message>
</context>
<context>
    <name>TabCircFrameProperty</name>
    <message>
        <location filename="../../properties/tab_shaped_pages.cpp" line="+20"/>
        <source>Center</source>
        <translation>中心</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outer radius</source>
        <translation>外半径</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inner radius</source>
        <translation>内半径</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rotation</source>
        <translation>回転</translation>
    </message>
</context>
<context>
    <name>TabCircRPlateProperty</name>
    <message>
        <location line="+7"/>
        <source>Center</source>
        <translation>中心</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rotation</source>
        <translation>回転</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Perforation</source>
        <translation>エッチング穴</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Number</source>
        <translation>個数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Offset</source>
        <translation>オフセット</translation>
    </message>
</context>
<context>
    <name>TabCombProperty</name>
    <message>
        <location line="-26"/>
        <source>Structural part 1</source>
        <translation>構造部 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Structural part 2</source>
        <translation>構造部 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gap1</source>
        <translation>ギャップ1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gap2</source>
        <translation>ギャップ2</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Center</source>
        <translation>中心</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finger width</source>
        <translation>櫛歯の幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finger length</source>
        <translation>櫛歯の長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finger thickness</source>
        <translation>櫛歯の厚さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Distance between two adjacent fingers</source>
        <translation>隣り合う櫛歯の間隔</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Number of fingers in structural part 2</source>
        <translation>構造部 2 の櫛歯の本数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Initial overlap</source>
        <translation>初期の重なり</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>z shift of structural part 2</source>
        <translation>構造部 2 の z 方向のずれ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fringe effect</source>
        <translation>フリンジ効果</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>relative permittivity</source>
        <translation>比誘電率</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rotation</source>
        <translation>回転</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On</source>
        <translation>オン</translation>
    </message>
</context>
<context>
    <name>TabDamping</name>
    <message>
        <location filename="../../properties/tab_damping.cpp" line="+19"/>
        <source>- Z direction</source>
        <translation>- Z 方向</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>+ Z direction</source>
        <translation>+ Z 方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>- Y direction</source>
        <translation>- Y 方向</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>+ Y direction</source>
        <translation>+ Y 方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>- X direction</source>
        <translation>- X 方向</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>+ X direction</source>
        <translation>+ X 方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>X  (Length Direction)</source>
        <translation>X  (長さ方向)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Y  (Width Direction)</source>
        <translation>Y  (幅方向)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Z  (Thickness Direction)</source>
        <translation>Z  (厚さ方向)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PX (About the X Axis)</source>
        <translation>PX (X 軸まわり)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PY (About the Y Axis)</source>
        <translation>PY (Y 軸まわり)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PZ (About the Z Axis)</source>
        <translation>PZ (Z 軸まわり)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Damping</source>
        <translation>減衰</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Applying a damping model</source>
        <translation>減衰モデルを適用</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Specifying damping coefficients</source>
        <translation>減衰係数を指定</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Ambient Fluid</source>
        <translation>周囲流体</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fluid Name</source>
        <translation>流体名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure</source>
        <translation>圧力</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Airgap</source>
        <translation>エアギャップ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mechanical Resistance</source>
        <translation>機械抵抗</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spring Coefficients</source>
        <translation>ばね係数</translation>
    </message>
    <message>
        <location line="+135"/>
        <location line="+11"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Negative value is invalid.</source>
        <translation>負の値は使えません。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Non-positive value is invalid.</source>
        <translation>0 以下の値は使えません。</translation>
    </message>
</context>
<context>
    <name>TabDirection</name>
    <message>
        <location filename="../../properties/tab_source_property.cpp" line="+258"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>All the components are zero</source>
        <translation>すべての成分が 0 です</translation>
    </message>
</context>
<context>
    <name>TabDirectionClass</name>
    <message>
        <location line="-94"/>
        <source>+X direction</source>
        <translation>+X 方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>-X direction</source>
        <translation>-X 方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>+Y direction</source>
        <translation>+Y 方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>-Y direction</source>
        <translation>-Y 方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>+Z direction</source>
        <translation>+Z 方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>-Z direction</source>
        <translation>-Z 方向</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>arbitary direction</source>
        <translation>任意の方向</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>directional vector</source>
        <translation>方向ベクトル</translation>
    </message>
</context>
<context>
    <name>TabDisplayProperty</name>
    <message>
        <location filename="../../properties/tab_simple_pages.cpp" line="-78"/>
        <source>Center</source>
        <translation>中心</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rotation</source>
        <translation>回転</translation>
    </message>
</context>
<context>
    <name>TabGapProperty</name>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="+45"/>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relative permittivity between electrodes</source>
        <translation>電極間の比誘電率</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Variable</source>
        <translation>変数</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Capacitance Formula</source>
        <translation>容量式</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>X (length direction)</source>
        <translation>X (長さ方向)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Input a formula.</source>
        <translation>式を入力してください。</translation>
    </message>
</context>
<context>
    <name>TabGas</name>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="-88"/>
        <source>Viscosity [Pa*s]</source>
        <translation>粘度 [Pa*s]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mean free path at 1 atm [m]</source>
        <translation>1 気圧での平均自由行程 [m]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density at 1 atm [kg/m^3]</source>
        <translation>1 気圧での密度 [kg/m^3]</translation>
    </message>
</context>
<context>
    <name>TabLBeamProperty</name>
    <message>
        <location filename="../../properties/tab_lbeam_pages.cpp" line="+27"/>
        <source>type</source>
        <translation>種類</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starting Point</source>
        <translation>始点</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Terminal Point</source>
        <translation>終点</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rotation about long axis</source>
        <translation>長軸まわりの回転</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Torsional constant</source>
        <translation>ねじり定数</translation>
    </message>
</context>
<context>
    <name>TabLayerProperty</name>
    <message>
        <location line="+52"/>
        <source>&amp;Add Layer</source>
        <translation>層の追加(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete Layer</source>
        <translation>層の削除(&amp;D)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show Detailed Settings</source>
        <translation>詳細設定を表示</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Taper Angle</source>
        <translation>テーパ角</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Layer</source>
        <translation>層</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Poling Direction</source>
        <translation>分極方向</translation>
    </message>
    <message>
        <location line="+153"/>
        <source>Input a value.</source>
        <translation>値を入力してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Please set at least one layer.</source>
        <translation>少なくとも 1 つの層を設定してください。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Invalid material</source>
        <translation>不正な材料</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Delete Error</source>
        <translation>削除エラー</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Failed to delete all the rows.</source>
        <translation>すべての行は削除できません。</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>1 (Top)</source>
        <translation>1 (最上層)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (Bottom)</source>
        <translation>%1 (最下層)</translation>
    </message>
</context>
<context>
    <name>TabMacromodelProperty</name>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="+110"/>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Modal mass [kg]</source>
        <translation>モード質量 [kg]</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Eigenfrequency [rad/s]</source>
        <translation>固有角振動数 [rad/s]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Modal damping ratio</source>
        <translation>モード減衰比</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Input a value.</source>
        <translation>値を入力してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input non-negative value.</source>
        <translation>0 以上の値を入力してください。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open Macromodel File</source>
        <translation>マクロモデルファイルを開く</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Macromodel (*.mmacro)</source>
        <translation>マクロモデル (*.mmacro)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Load Error</source>
        <translation>読み込みエラー</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>failed to open %1</source>
        <translation>%1 を開けませんでした</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>This file does not have MMACRO format.</source>
        <translation>このファイルは MMACRO 形式ではありません。</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>failed to load %1 completely.</source>
        <translation>%1 をすべては読み込めませんでした。</translation>
    </message>
</context>
<context>
    <name>TabMacromodelPropertyClass</name>
    <message>
        <location line="-171"/>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
</context>
<context>
    <name>TabMaterial</name>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="-373"/>
        <source>&amp;Add Material</source>
        <translation>材料の追加(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Remove Material</source>
        <translation>材料の削除(&amp;R)</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Please input a value.</source>
        <translation>値を入力してください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Please input a positive value.</source>
        <translation>正の値を入力してください。</translation>
    </message>
</context>
<context>
    <name>TabMechElemProperty</name>
    <message>
        <location filename="../../properties/tab_property.cpp" line="+104"/>
        <source>Matetrial</source>
        <translation>材料</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Layer</source>
        <translation>層</translation>
    </message>
</context>
<context>
    <name>TabNode</name>
    <message>
        <location filename="../../properties/tab_node.cpp" line="+55"/>
        <source>&amp;Add Node</source>
        <translation>ノードの追加(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete Node</source>
        <translation>ノードの削除(&amp;D)</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Please input a value.</source>
        <translation>値を入力してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Please input a valid value.</source>
        <translation>有効な値を入力してください。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Duplicate nodes: %1 and %2.</source>
        <translation>ノードが重複しています: %1 と %2。</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Nodes %1 and %2 of %3 lie at the same point.</source>
        <translation>%3 のノード %1 と %2 が同じ位置にあります。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Failed to delete this row.</source>
        <translation>この行を削除できませんでした。</translation>
    </message>
</context>
<context>
    <name>TabNodeClass</name>
    <message>
        <location line="-189"/>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>You cannot edit node properties because all the selected elements do not have the same number of nodes.</source>
        <translation>選択した要素のノード数がそろっていないため、ノードのプロパティは編集できません。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Position X</source>
        <translation>位置 X</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Position Y</source>
        <translation>位置 Y</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Position Z</source>
        <translation>位置 Z</translation>
    </message>
</context>
<context>
    <name>TabOutParm</name>
    <message>
        <location filename="../../analysis/ui/tab_out_parm.cpp" line="+15"/>
        <source>&amp;Add a parameter</source>
        <translation>パラメータの追加(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete a parameter</source>
        <translation>パラメータの削除(&amp;D)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Element type</source>
        <translation>要素の種類</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Element id</source>
        <translation>要素 ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Parameter Type</source>
        <translation>パラメータの種類</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Parmemter Name</source>
        <translation>パラメータ名</translation>
    </message>
</context>
<context>
    <name>TabPResistorProperty</name>
    <message>
        <location filename="../../properties/tab_shaped_pages.cpp" line="+27"/>
        <source>Position of the positive node</source>
        <translation>正側ノードの位置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>angle must be 0 or 90 in the version.</source>
        <translation>このバージョンでは角度は 0 か 90 にしてください。</translation>
    </message>
</context>
<context>
    <name>TabParmSweep</name>
    <message>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="+242"/>
        <source>Please select a componet parameter.</source>
        <translation>部品パラメータを選択してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please enter a parameter name.</source>
        <translation>パラメータ名を入力してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+2"/>
        <location line="+16"/>
        <location line="+2"/>
        <source>Please enter a real number.</source>
        <translation>実数を入力してください。</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Please enter a real number except zero.</source>
        <translation>0 以外の実数を入力してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+13"/>
        <source>Stop value must not be less than start value.</source>
        <translation>終了値は開始値より小さくできません。</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Stop value must not be more than start value.</source>
        <translation>終了値は開始値より大きくできません。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Please enter a natural number.</source>
        <translation>自然数を入力してください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please enter values by blank pause</source>
        <translation>値を空白で区切って入力してください</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1-th field is invalid.</source>
        <translation>%1 番目のフィールドが不正です。</translation>
    </message>
</context>
<context>
    <name>TabParmSweepClass</name>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="+4"/>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Parametric sweep analysis</source>
        <translation>パラメトリックスイープ解析</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sweep parameter</source>
        <translation>スイープするパラメータ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Component parameter</source>
        <translation>部品パラメータ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Global parameter</source>
        <translation>グローバルパラメータ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Other parameter</source>
        <translation>その他のパラメータ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Parameter name</source>
        <translation>パラメータ名</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Parameter</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sweep Condition</source>
        <translation>スイープ条件</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Linear</source>
        <translation>線形</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Decade</source>
        <translation>デケード</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Octave</source>
        <translation>オクターブ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>List</source>
        <translation>リスト</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start value</source>
        <translation>開始値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Stop value</source>
        <translation>終了値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Increment</source>
        <translation>増分</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Number of points</source>
        <translation>点数</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Values are enumerated by blank pause. </source>
        <translation>値は空白で区切って並べます。</translation>
    </message>
</context>
<context>
    <name>TabProperty</name>
    <message>
        <location filename="../../properties/tab_property.cpp" line="-63"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Input a value.</source>
        <translation>値を入力してください。</translation>
    </message>
</context>
<context>
    <name>TabRectFrameProperty</name>
    <message>
        <location filename="../../properties/tab_shaped_pages.cpp" line="-97"/>
        <source>Center</source>
        <translation>中心</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outer size</source>
        <translation>外寸</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inner size</source>
        <translation>内寸</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rotation</source>
        <translation>回転</translation>
    </message>
</context>
<context>
    <name>TabRectMechElemProperty</name>
    <message>
        <location filename="../../properties/tab_property.cpp" line="+182"/>
        <source>Center</source>
        <translation>中心</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rotation</source>
        <translation>回転</translation>
    </message>
</context>
<context>
    <name>TabRectRPlateProperty</name>
    <message>
        <location filename="../../properties/tab_rect_pages.cpp" line="+103"/>
        <source>Perforation</source>
        <translation>エッチング穴</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Number</source>
        <translation>個数</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Offset</source>
        <translation>オフセット</translation>
    </message>
</context>
<context>
    <name>TabResProperty</name>
    <message>
        <location filename="../../properties/tab_simple_pages.cpp" line="+80"/>
        <source>Resistance [Ohm]</source>
        <translation>抵抗 [Ohm]</translation>
    </message>
</context>
<context>
    <name>TabSolid</name>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="+120"/>
        <source>Density [kg/m^3]</source>
        <translation>密度 [kg/m^3]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Young modulus [Pa]</source>
        <translation>ヤング率 [Pa]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Poisson&apos;s ratio</source>
        <translation>ポアソン比</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Piezoelectric constant d_31 [m/V]</source>
        <translation>圧電定数 d_31 [m/V]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Piezoresistive coefficients [/Pa]</source>
        <translation>ピエゾ抵抗係数 [/Pa]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stiffness coefficients [Pa]</source>
        <translation>剛性係数 [Pa]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relative permittivity</source>
        <translation>比誘電率</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resistivity</source>
        <translation>抵抗率</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Alpha</source>
        <translation>アルファ</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Please input a value.</source>
        <translation>値を入力してください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
</context>
<context>
    <name>TabSourceProperty</name>
    <message>
        <location filename="../../properties/tab_source_property.cpp" line="-68"/>
        <source>Input the formula.</source>
        <translation>式を入力してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Input the pairs of time and value</source>
        <translation>時刻と値の組を入力してください</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>incomplete pairs of time and value</source>
        <translation>時刻と値の組がそろっていません</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the %d-th field is empty.</source>
        <translation>%d 番目のフィールドが空です。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the %d-th field is invalid.</source>
        <translation>%d 番目のフィールドが不正です。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Negative value.</source>
        <translation>負の値です。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Non-positive value.</source>
        <translation>0 以下の値です。</translation>
    </message>
</context>
<context>
    <name>TabSubcircuitProperty</name>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="-28"/>
        <source>Subcircuit is empty.</source>
        <translation>サブサーキットが空です。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Open Subcircuit File</source>
        <translation>サブサーキットファイルを開く</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Netlist (*.net *)</source>
        <translation>ネットリスト (*.net *)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Load Error</source>
        <translation>読み込みエラー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>failed to load this file: </source>
        <translation>このファイルを読み込めませんでした: </translation>
    </message>
</context>
<context>
    <name>TabSubcircuitPropertyClass</name>
    <message>
        <location line="-43"/>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
</context>
<context>
    <name>TabSurface</name>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="+141"/>
        <source>Element Type</source>
        <translation>要素の種類</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Element Id</source>
        <translation>要素 ID</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Surface Type</source>
        <translation>面の種類</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>All Surfaces to +Z</source>
        <translation>すべての面を +Z に</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>All Surfaces to -Z</source>
        <translation>すべての面を -Z に</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All Surfaces to +Y</source>
        <translation>すべての面を +Y に</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>All Surfaces to -Y</source>
        <translation>すべての面を -Y に</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All Surfaces to +X</source>
        <translation>すべての面を +X に</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>All Surfaces to -X</source>
        <translation>すべての面を -X に</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete All</source>
        <translation>すべて削除</translation>
    </message>
</context>
<context>
    <name>TabSurfaceClass</name>
    <message>
        <location line="-20"/>
        <source>Select Surfaces</source>
        <translation>面の選択</translation>
    </message>
</context>
<context>
    <name>TabSurfaceFilm</name>
    <message>
        <location line="-90"/>
        <source>Electrode Name</source>
        <translation>電極名</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Input thickness.</source>
        <translation>厚さを入力してください。</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+7"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Input adhesion energy.</source>
        <translation>付着エネルギーを入力してください。</translation>
    </message>
</context>
<context>
    <name>TabSurfaceFilmClass</name>
    <message>
        <location line="-76"/>
        <source>Adhesion Energy [J/m^2]</source>
        <translation>付着エネルギー [J/m^2]</translation>
    </message>
</context>
<context>
    <name>TabTuningParam</name>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="-312"/>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show Detailed Settings</source>
        <translation>詳細設定を表示</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Lower Limit</source>
        <translation>下限</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Upper Limit</source>
        <translation>上限</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Initial Value</source>
        <translation>初期値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unit</source>
        <translation>単位</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>Delete Error</source>
        <translation>削除エラー</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Failed to delete all the rows.</source>
        <translation>すべての行は削除できません。</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Input a value.</source>
        <translation>値を入力してください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Invalid value.</source>
        <translation>不正な値です。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Please set at least one parameter.</source>
        <translation>少なくとも 1 つのパラメータを設定してください。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is selected redundantly.</source>
        <translation>%1 が重複して選択されています。</translation>
    </message>
</context>
<context>
    <name>TabTuningSettings</name>
    <message>
        <location filename="../../analysis/param_tuner.cpp" line="-339"/>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Euclidian Metric</source>
        <translation>ユークリッド距離</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Integration Metric</source>
        <translation>積分距離</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deviated Area Metric</source>
        <translation>偏差面積の距離</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Multicriterion Metric</source>
        <translation>多基準距離</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mean</source>
        <translation>平均</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maximum</source>
        <translation>最大</translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="+71"/>
        <source>Select File</source>
        <translation>ファイルの選択</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CSV file (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Select Directory</source>
        <translation>ディレクトリの選択</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Select a target file</source>
        <translation>目標ファイルの選択</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Input relative tolerance</source>
        <translation>相対許容誤差を入力してください</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Relative tolerance must be positive</source>
        <translation>相対許容誤差は正の値にしてください</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Input maximum iteration</source>
        <translation>最大反復回数を入力してください</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Maximum iteration must be positive integer</source>
        <translation>最大反復回数は正の整数にしてください</translation>
    </message>
</context>
<context>
    <name>TabTuningSettingsClass</name>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="+4"/>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Target</source>
        <translation>目標</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Detail</source>
        <translation>詳細</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Definition of Objective Function</source>
        <translation>目的関数の定義</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Relative Tolerance</source>
        <translation>相対許容誤差</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Convergence Condition</source>
        <translation>収束条件</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Maximum Iteration</source>
        <translation>最大反復回数</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Working Directory</source>
        <translation>作業ディレクトリ</translation>
    </message>
</context>
<context>
    <name>TlcHandler</name>
    <message>
        <location filename="../../files/layout_file.cpp" line="+71"/>
        <location line="+6"/>
        <source>invalid value of coodinate</source>
        <translation>座標の値が不正です</translation>
    </message>
</context>
<context>
    <name>TlcSaxHandler</name>
    <message>
        <location line="-50"/>
        <source>invalid TLC file</source>
        <translation>不正な TLC ファイルです</translation>
    </message>
    <message>
        <location line="+57"/>
        <location line="+37"/>
        <location line="+15"/>
        <location line="+10"/>
        <source>invalid number of columns</source>
        <translation>列数が不正です</translation>
    </message>
    <message>
        <location line="-56"/>
        <source>invalid TLC units per physical unit</source>
        <translation>物理単位あたりの TLC 単位が不正です</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>invalid layer id</source>
        <translation>不正な層 ID です</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>invalid number of points</source>
        <translation>点数が不正です</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>invalid Path line</source>
        <translation>不正な Path 行です</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>invalid width</source>
        <translation>不正な幅です</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>invalid number of vertices</source>
        <translation>頂点数が不正です</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>number of vertices must be 2 in the version</source>
        <translation>このバージョンでは頂点数は 2 にしてください</translation>
    </message>
</context>
<context>
    <name>Validator</name>
    <message>
        <location filename="../../properties/validators.cpp" line="-88"/>
        <source>more than %1</source>
        <translation>%1 より大きい</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>less than %1</source>
        <translation>%1 より小さい</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 and over</source>
        <translation>%1 以上の</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 and less</source>
        <translation>%1 以下の</translation>
    </message>
</context>
<context>
    <name>Vector2DPropertyManager</name>
    <message>
        <location filename="../../properties/vector_property_managers.cpp" line="+106"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Y</source>
        <translation>Y</translation>
    </message>
</context>
<context>
    <name>Vector3DPropertyManager</name>
    <message>
        <location line="+12"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Z</source>
        <translation>Z</translation>
    </message>
</context>
<context>
    <name>Vsrc</name>
    <message>
        <location filename="../../elements/vsrc.cpp" line="+11"/>
        <source>current</source>
        <translation>電流</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>power</source>
        <translation>電力</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>voltage</source>
        <translation>電圧</translation>
    </message>
</context>
</TS>
