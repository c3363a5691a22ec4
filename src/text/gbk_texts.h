#pragma once
// The program's own texts in GBK, each defined once. tests/core/gbk_texts_test.cpp decodes
// every one and compares it with the readable text in the comment beside it.
#include <array>

#include "text/text_operations.h"

namespace qalcor::texts {

// the constant's sign, typed by its key and replaced by the rewriting
// π
inline constexpr TextView kPiText{"\xA6\xD0", 2};
// the name a deleted variable's slot keeps
// #已删除#
inline constexpr TextView kDeletedMarker{"#\xD2\xD1\xC9\xBE\xB3\xFD#", 8};
// 数组成员引用下标必须大于等于1
inline constexpr TextView kSlotBelowOneMessage{
    "\xCA\xFD\xD7\xE9\xB3\xC9\xD4\xB1\xD2\xFD\xD3\xC3\xCF\xC2\xB1\xEA\xB1\xD8\xD0\xEB\xB4\xF3\xD3"
    "\xDA\xB5\xC8\xD3\xDA"
    "1",
    29};
// 数组成员引用下标超出定义范围
inline constexpr TextView kSlotAboveCountMessage{
    "\xCA\xFD\xD7\xE9\xB3\xC9\xD4\xB1\xD2\xFD\xD3\xC3\xCF\xC2\xB1\xEA\xB3\xAC\xB3\xF6\xB6\xA8\xD2"
    "\xE5\xB7\xB6\xCE\xA7",
    28};
// 名称不能为空
inline constexpr TextView kNameEmptyMessage{"\xC3\xFB\xB3\xC6\xB2\xBB\xC4\xDC\xCE\xAA\xBF\xD5", 12};
// 名称输入错误
inline constexpr TextView kNameReservedMessage{"\xC3\xFB\xB3\xC6\xCA\xE4\xC8\xEB\xB4\xED\xCE\xF3",
                                               12};
// 名称不能重复
inline constexpr TextView kNameDuplicateMessage{"\xC3\xFB\xB3\xC6\xB2\xBB\xC4\xDC\xD6\xD8\xB8\xB4",
                                                12};
// 警告
inline constexpr TextView kWarningCaption{"\xBE\xAF\xB8\xE6", 4};
// 错误
inline constexpr TextView kErrorCaption{"\xB4\xED\xCE\xF3", 4};
// 运行时出错!
inline constexpr TextView kRuntimeFailureTitle{"\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!", 11};
// 错误代码：
inline constexpr TextView kErrorCodeLabel{"\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA3\xBA", 10};
// 错误信息：
inline constexpr TextView kErrorMessageLabel{"\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA", 10};
// 计算功能函数输入帮助
inline constexpr TextView kHelpCaption{
    "\xBC\xC6\xCB\xE3\xB9\xA6\xC4\xDC\xBA\xAF\xCA\xFD\xCA\xE4\xC8\xEB\xB0\xEF\xD6\xFA", 20};
// 求x的y次方幂：pow(x,y)\r\n求x的y次方根：sq(x,y)\r\n求x的绝对值：abs(x)\r\n求x的正弦值：sin(x),
// cos、tan、atan同\r\n求x为底y的对数：log(x,y)\r\n求余数：mod(x,y)
inline constexpr TextView kHelpText{
    "\xC7\xF3x\xB5\xC4y\xB4\xCE\xB7\xBD\xC3\xDD\xA3\xBApow(x,y)"
    "\r\n\xC7\xF3x\xB5\xC4y\xB4\xCE\xB7\xBD\xB8\xF9\xA3\xBAsq(x,y)"
    "\r\n\xC7\xF3x\xB5\xC4\xBE\xF8\xB6\xD4\xD6\xB5\xA3\xBA"
    "abs(x)\r\n\xC7\xF3x\xB5\xC4\xD5\xFD\xCF\xD2\xD6\xB5\xA3\xBAsin(x), cos\xA1\xA2tan\xA1\xA2"
    "atan\xCD\xAC\r\n\xC7\xF3x\xCE\xAA\xB5\xD7y\xB5\xC4\xB6\xD4\xCA\xFD\xA3\xBAlog(x,y)"
    "\r\n\xC7\xF3\xD3\xE0\xCA\xFD\xA3\xBAmod(x,y)",
    149};

// Every text with its UTF-8 form, for the test.
struct Decoded {
    TextView gbk;
    const char* utf8;
};
inline constexpr std::array<Decoded, 14> kAllTexts{{
    {kPiText, "π"},
    {kDeletedMarker, "#已删除#"},
    {kSlotBelowOneMessage, "数组成员引用下标必须大于等于1"},
    {kSlotAboveCountMessage, "数组成员引用下标超出定义范围"},
    {kNameEmptyMessage, "名称不能为空"},
    {kNameReservedMessage, "名称输入错误"},
    {kNameDuplicateMessage, "名称不能重复"},
    {kWarningCaption, "警告"},
    {kErrorCaption, "错误"},
    {kRuntimeFailureTitle, "运行时出错!"},
    {kErrorCodeLabel, "错误代码："},
    {kErrorMessageLabel, "错误信息："},
    {kHelpCaption, "计算功能函数输入帮助"},
    {kHelpText,
     "求x的y次方幂：pow(x,y)\r\n求x的y次方根：sq(x,y)\r\n求x的绝对值：abs(x)\r\n求x的正弦值：sin(x)"
     ", cos、tan、atan同\r\n求x为底y的对数：log(x,y)\r\n求余数：mod(x,y)"},
}};

}  // namespace qalcor::texts
