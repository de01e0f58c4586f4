#pragma once

// The controls that handlers and the program refer to, by the names the window definitions give them (UTF-8 source
// text, the system's own names). The definitions name these controls with the same constants.
namespace namer::control_names {

// MainWindow: the tab control of the six query pages.
inline constexpr char main_tab[] = "选择夹1";

// Page 0, 免费起名.
inline constexpr char free_surname[] = "编辑框_姓氏1";
inline constexpr char free_male[] = "单选框_男1";
inline constexpr char free_two_characters[] = "单选框_二字名1";
inline constexpr char free_hundred[] = "单选框_100条1";
inline constexpr char free_button[] = "按钮_免费起名";

// Page 1, 叠字起名.
inline constexpr char reduplicated_surname[] = "编辑框_姓氏2";
inline constexpr char reduplicated_button[] = "按钮_叠字起名";

// Page 2, 五行起名.
inline constexpr char elements_surname[] = "编辑框_姓氏3";
inline constexpr char elements_male[] = "单选框_男2";
inline constexpr char elements_two_characters[] = "单选框_二字名2";
inline constexpr char element_metal[] = "单选框_金";
inline constexpr char element_wood[] = "单选框_木";
inline constexpr char element_water[] = "单选框_水";
inline constexpr char element_fire[] = "单选框_火";
inline constexpr char element_earth[] = "单选框_土";
inline constexpr char elements_button[] = "按钮_五行起名";

// Page 3, 小名起名.
inline constexpr char nickname_button[] = "按钮_小名起名";

// Page 4, 小说姓名. 单选框_常见性 is named with 性 while its caption reads 常见姓.
inline constexpr char novel_two_characters[] = "单选框_二字名3";
inline constexpr char novel_three_characters[] = "单选框_三字名3";
inline constexpr char novel_mixed_lengths[] = "单选框_混合";
inline constexpr char novel_genders_mixed[] = "单选框_男女混合";
inline constexpr char novel_common_surnames[] = "单选框_常见性";
inline constexpr char novel_hundred[] = "单选框_100条2";
inline constexpr char novel_button[] = "按钮_小说姓名";

// Page 5, 名字释义.
inline constexpr char meaning_name[] = "编辑框_姓名";
inline constexpr char meaning_button[] = "按钮_查看解释";

// ResultWindow: the list of names.
inline constexpr char result_list[] = "超级列表框1";

// MeaningWindow: the box of the explanation.
inline constexpr char meaning_box[] = "编辑框_显示";

} // namespace namer::control_names
